#pragma once
// A block of 256 glyph display lists for label tests that need no window: list
// base + c marks its code with glPassThrough(c) (visible in feedback mode) and
// draws a solid 8 x 14 bitmap (baseline 4 rows up), advancing 8 pixels.
#include <GL/gl.h>

#include <string>

#include "tests/support/GlFeedback.h"

GLuint CreateTestFontLists();
void DeleteTestFontLists(GLuint base);

// A text printed through the test font: its characters from the pass-through
// markers and the raster position at its first glyph.
struct PrintedText {
  std::string Text;
  FeedbackVertex Start;
};
// Consecutive glyphs (a marker followed by its bitmap) whose raster positions
// continue on one line at the font's advance form one text.
std::vector<PrintedText> PrintedTexts(const FeedbackCapture &capture);
