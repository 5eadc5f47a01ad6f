#include "glview/Glnapisy.h"

#include "glview/AnsiWestern.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace psiview {

namespace {

constexpr int kCodes = 256;
constexpr int kPixelSize = 14;

QFont GlyphFont(const char *face, bool bold, bool italic, int pixelSize) {
  QFont font(QString::fromLatin1(face ? face : ""));
  font.setPixelSize(pixelSize);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setItalic(italic);
  font.setUnderline(false);
  font.setStrikeOut(false);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferAntialias));
  return font;
}

// One glyph's ink as a 1-bit bitmap, rows bottom-up, MSB first, rows padded to bytes.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  float originX = 0; // pixels left of the pen position
  float originY = 0; // pixels below the baseline
  float advance = 0;
  std::vector<GLubyte> bits;
};

GlyphBitmap RasteriseGlyph(const QFont &font, const QFontMetrics &metrics, QChar ch) {
  GlyphBitmap glyph;
  const int advance = metrics.horizontalAdvance(ch);
  // Control codes and codes the face lacks draw nothing but still advance, so a
  // text keeps its layout.
  if (!ch.isPrint() || !metrics.inFont(ch)) {
    glyph.advance = static_cast<float>(advance > 0 ? advance : metrics.averageCharWidth());
    return glyph;
  }
  glyph.advance = static_cast<float>(advance);
  const QRect ink = metrics.boundingRect(ch);
  const int left = std::min(0, ink.left());
  const int right = std::max(advance, ink.right() + 1);
  const int top = std::min(-metrics.ascent(), ink.top());
  const int bottom = std::max(metrics.descent(), ink.bottom() + 1);
  glyph.width = right - left;
  glyph.height = bottom - top;
  if (glyph.width <= 0 || glyph.height <= 0)
    return GlyphBitmap{0, 0, 0, 0, glyph.advance, {}};

  QImage image(glyph.width, glyph.height, QImage::Format_Grayscale8);
  image.fill(0);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(-left, -top), QString(ch));
  }
  glyph.originX = static_cast<float>(-left);
  glyph.originY = static_cast<float>(bottom);
  const int rowBytes = (glyph.width + 7) / 8;
  glyph.bits.assign(static_cast<size_t>(rowBytes) * glyph.height, 0);
  for (int row = 0; row < glyph.height; ++row) {
    const uchar *line = image.constScanLine(glyph.height - 1 - row); // bottom-up
    GLubyte *out = glyph.bits.data() + static_cast<size_t>(row) * rowBytes;
    for (int x = 0; x < glyph.width; ++x)
      if (line[x] >= 128) // antialiased edges: half coverage or more is ink
        out[x / 8] |= static_cast<GLubyte>(0x80u >> (x % 8));
  }
  return glyph;
}

void CompileGlyph(GLuint list, const GlyphBitmap &glyph) {
  // An inkless glyph still passes a bitmap: Mesa compiles a null one into a list
  // that does not advance.
  static const GLubyte kNoInk = 0;
  glNewList(list, GL_COMPILE);
  glBitmap(glyph.width, glyph.height, glyph.originX, glyph.originY, glyph.advance, 0.0f,
           glyph.bits.empty() ? &kNoInk : glyph.bits.data());
  glEndList();
}

} // namespace

GLuint CreateFontLists(QWidget *window, const char *face, bool bold, bool italic) {
  return CreateTextFont(window, face, bold, italic, kPixelSize).Base;
}

TextFont CreateTextFont(QWidget *window, const char *face, bool bold, bool italic, int pixelSize) {
  TextFont result;
  const GLuint base = glGenLists(kCodes);
  if (base == 0)
    return result; // no current context (or no names left): nothing to fill
  const QFont font = GlyphFont(face, bold, italic, pixelSize);
  const QFontMetrics metrics = window ? QFontMetrics(font, window) : QFontMetrics(font);
  // The bitmaps are copied into the lists with this unpack state; the caller's
  // pixel-store settings are left as they were.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  for (int code = 0; code < kCodes; ++code) {
    const GlyphBitmap glyph =
        RasteriseGlyph(font, metrics, QChar(AnsiWesternChar(static_cast<unsigned char>(code))));
    CompileGlyph(base + code, glyph);
    result.Advance[code] = glyph.advance;
  }
  glPopClientAttrib();
  result.Base = base;
  result.PixelSize = pixelSize;
  result.Ascent = static_cast<float>(metrics.ascent());
  result.Descent = static_cast<float>(metrics.descent());
  return result;
}

void PrintText(GLuint base, const char *format, ...) {
  if (format == nullptr)
    return;
  char text[256];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (written < 0)
    return; // an encoding error: there is no text to draw
  // vsnprintf cuts a longer text at 255 characters; the count of the bytes that
  // fit (embedded NULs from %c included) is what gets drawn.
  const int length = std::min(written, static_cast<int>(sizeof text) - 1);
  glPushAttrib(GL_LIST_BIT);
  glListBase(base);
  glCallLists(length, GL_UNSIGNED_BYTE, text);
  glPopAttrib();
}

void DeleteFontLists(GLuint base) {
  if (base != 0)
    glDeleteLists(base, kCodes);
}

} // namespace psiview
