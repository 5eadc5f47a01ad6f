#pragma once
// Bitmap text from display lists: a block of 256 lists, one glyph per character
// code, built from a system font; printf-style printing at the raster position.
// All three need the owning GL context to be current.
#include "glview/TextFont.h"

#include <GL/gl.h>

class QWidget;

namespace psiview {

// Reserves 256 lists and fills list base + c with the glyph of code c in the ANSI
// Western code page (14 px high, bold or not, italic or not) of the face, or the
// closest face the system has.
GLuint CreateFontLists(QWidget *window, const char *face, bool bold, bool italic);

// The same at another pixel height, with the block's measures.
TextFont CreateTextFont(QWidget *window, const char *face, bool bold, bool italic, int pixelSize);

// Formats like printf into a 256-byte buffer (a longer text is cut at 255
// characters) and draws its bytes through the block. A null format draws nothing.
// The list base in force before the call is restored.
void PrintText(GLuint base, const char *format, ...) __attribute__((format(printf, 2, 3)));

void DeleteFontLists(GLuint base);

} // namespace psiview
