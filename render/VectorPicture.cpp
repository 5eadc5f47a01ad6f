#include "render/VectorPicture.h"

#include "glview/Vistor.h"
#include "grid/PsiError.h"
#include "render/GlEngine.h"
#include "render/WindowCorner.h"

#include <GL/gl.h>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdio>
#include <gl2ps.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace psiview {

namespace {

GLint Gl2psFormat(VectorFormat format) {
  switch (format) {
  case VectorFormat::Pdf:
    return GL2PS_PDF;
  case VectorFormat::Svg:
    return GL2PS_SVG;
  default:
    return GL2PS_EPS;
  }
}

// The bitmap face's look: a bold fixed-width font every reader has.
const char *FontName(VectorFormat format) {
  return format == VectorFormat::Svg ? "Courier New" : "Courier-Bold";
}

// The frame's pixels as gl2ps takes an image: RGB floats, the bottom row first.
std::vector<float> FramePixels(const QImage &frame) {
  std::vector<float> out;
  out.reserve(static_cast<std::size_t>(frame.width()) * frame.height() * 3);
  for (int y = frame.height() - 1; y >= 0; --y)
    for (int x = 0; x < frame.width(); ++x) {
      const QRgb p = frame.pixel(x, y);
      out.push_back(static_cast<float>(qRed(p)) / 255.0f);
      out.push_back(static_cast<float>(qGreen(p)) / 255.0f);
      out.push_back(static_cast<float>(qBlue(p)) / 255.0f);
    }
  return out;
}

// The image under everything else, its lower left corner at the window's.
void DrawImage(const std::vector<float> &pixels, int width, int height) {
  render::AtWindowCorner(
      [&] { gl2psDrawPixels(width, height, 0, 0, GL_RGB, GL_FLOAT, pixels.data()); });
}

// A file beside the target that goes again unless it was renamed over it.
class PartFile {
public:
  explicit PartFile(const std::string &target) : name_(target + ".part-XXXXXX") {
    const int fd = mkstemp(name_.data());
    if (fd < 0)
      return;
    const mode_t mask = umask(0); // the mode a new file gets, not mkstemp's 0600
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    file_ = fdopen(fd, "wb");
  }
  ~PartFile() {
    if (file_ != nullptr)
      std::fclose(file_);
    if (!kept_)
      std::remove(name_.c_str());
  }
  PartFile(const PartFile &) = delete;
  PartFile &operator=(const PartFile &) = delete;
  FILE *File() const { return file_; }
  bool Restart() {
    return std::fflush(file_) == 0 && ftruncate(fileno(file_), 0) == 0 &&
           std::fseek(file_, 0, SEEK_SET) == 0;
  }
  // The file's text so far, and a new text in its place.
  std::string Text() const {
    std::string text;
    std::fflush(file_);
    if (FILE *in = std::fopen(name_.c_str(), "rb")) {
      char chunk[65536];
      for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
        text.append(chunk, n);
      std::fclose(in);
    }
    return text;
  }
  bool Replace(const std::string &text) {
    return Restart() && std::fwrite(text.data(), 1, text.size(), file_) == text.size();
  }
  bool RenameOver(const std::string &target) {
    const bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    kept_ = written && closed && std::rename(name_.c_str(), target.c_str()) == 0;
    return kept_;
  }

private:
  std::string name_;
  FILE *file_ = nullptr;
  bool kept_ = false;
};

// The frame drawn once into the feedback buffer of a gl2ps page.
GLint DrawPage(TVistor &form, const TextPassSetter &setTextPass, FILE *file,
               const std::string &target, VectorFormat format, const std::vector<float> &image,
               int width, int height, GLint buffer) {
  GLint viewport[4] = {0, 0, width, height};
  const GLint options =
      GL2PS_DRAW_BACKGROUND | GL2PS_SILENT | (format == VectorFormat::Pdf ? GL2PS_COMPRESS : 0);
  gl2psBeginPage("psiview", "psiview", viewport, Gl2psFormat(format), GL2PS_SIMPLE_SORT, options,
                 GL_RGBA, 0, nullptr, 0, 0, 0, buffer, file, target.c_str());
  const bool asImage = !image.empty();
  if (asImage)
    DrawImage(image, width, height);
  render::GlEngine::SetTextSink([format](const TextFont &font, std::string_view text) {
    gl2psText(VectorText(text, format).c_str(), FontName(format),
              static_cast<GLshort>(font.PixelSize));
  });
  const bool room = form.NieruchomyPokoj;
  if (asImage)
    form.NieruchomyPokoj = false; // in the image already
  setTextPass(asImage ? TextPass::TextsOnly : TextPass::All);
  form.DrawFrameNow();
  setTextPass(TextPass::All);
  form.NieruchomyPokoj = room;
  render::GlEngine::SetTextSink(nullptr);
  return gl2psEndPage();
}

} // namespace

void WriteVectorPicture(TVistor &form, const TextPassSetter &setTextPass, const QString &path,
                        VectorFormat format, bool asImage) {
  const std::string target = path.toStdString();
  const auto fail = [&](const std::string &why) {
    throw PsiError("Nie udało się zapisać obrazu " + target + ": " + why);
  };
  // A frame as the window shows it (without its texts for the image), which also
  // starts GL for a window not shown.
  setTextPass(asImage ? TextPass::GraphicsOnly : TextPass::All);
  const QImage frame = form.GrabFrame();
  setTextPass(TextPass::All);
  if (frame.isNull())
    fail("brak kontekstu OpenGL");
  const std::vector<float> image = asImage ? FramePixels(frame) : std::vector<float>{};
  PartFile part(target);
  if (part.File() == nullptr)
    fail("nie można utworzyć pliku");
  constexpr GLint kMostFloats = GLint{1} << 28; // 1 GB of feedback
  for (GLint buffer = GLint{1} << 22;; buffer *= 2) {
    const GLint result = DrawPage(form, setTextPass, part.File(), target, format, image,
                                  frame.width(), frame.height(), buffer);
    if (result == GL2PS_SUCCESS)
      break;
    if (result != GL2PS_OVERFLOW || buffer >= kMostFloats)
      fail(result == GL2PS_OVERFLOW ? "obraz za duży dla bufora" : "błąd biblioteki gl2ps");
    if (!part.Restart())
      fail("błąd zapisu");
  }
  // This gl2ps writes no images into SVG: the frame goes in as a PNG of its own.
  if (asImage && format == VectorFormat::Svg) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    frame.save(&buffer, "PNG");
    const QByteArray base64 = png.toBase64();
    if (!part.Replace(EmbedSvgImage(part.Text(),
                                    std::string_view(base64.constData(), base64.size()),
                                    frame.width(), frame.height())))
      fail("błąd zapisu");
  }
  if (!part.RenameOver(target))
    fail("błąd zapisu");
}

} // namespace psiview
