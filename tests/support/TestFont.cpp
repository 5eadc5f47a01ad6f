/*
 * Makes glyph display lists that leave a readable trace in feedback, and turns such a trace back
 * into strings. PrintedTexts relies on the marker standing directly before its bitmap and on the
 * kAdvance the lists were built with.
 */
#include "tests/support/TestFont.h"

#include <array>
#include <cmath>

namespace {
constexpr int kAdvance = 8;
}

GLuint CreateTestFontLists() {
  static const std::array<GLubyte, 14> solid = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const GLuint base = glGenLists(256);
  // Each row is one byte; at the default alignment of 4 GL would read beyond the 14 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (GLuint c = 0; c < 256; ++c) {
    glNewList(base + c, GL_COMPILE);
    glPassThrough(static_cast<GLfloat>(c));
    glBitmap(8, 14, 0, 4, kAdvance, 0, solid.data());
    glEndList();
  }
  return base;
}

void DeleteTestFontLists(GLuint base) {
  if (base != 0)
    glDeleteLists(base, 256);
}

std::vector<PrintedText> PrintedTexts(const FeedbackCapture &capture) {
  std::vector<PrintedText> texts;
  const auto &items = capture.Items;
  FeedbackVertex next; // where the current text's next glyph would start
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    if (items[i].Kind != FeedbackKind::PassThrough || items[i + 1].Kind != FeedbackKind::Bitmap)
      continue;
    const FeedbackVertex &at = items[i + 1].Vertices.at(0);
    // After a glyph at X 10 the next is expected at 18: one there joins the text, one at 30 starts
    // another.
    const bool continues =
        !texts.empty() && at.Y == next.Y && at.Z == next.Z && std::fabs(at.X - next.X) < 1e-3f;
    if (!continues)
      texts.push_back({"", at});
    texts.back().Text += static_cast<char>(static_cast<int>(items[i].Value));
    next = at;
    next.X += kAdvance;
  }
  return texts;
}
