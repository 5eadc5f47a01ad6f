/*
 * Caches one block of glyph lists, keyed by pixel size and GL context, and replaces it when either
 * changes.
 */
#include "glview/TextFontBlock.h"

#include "glview/Glnapisy.h"

#include <QOpenGLContext>

namespace psiview {

const TextFont &TextFontBlock::ForSize(QWidget *window, int pixelSize) {
  QOpenGLContext *current = QOpenGLContext::currentContext();
  if (current != context_)
    font_ = TextFont(); // the lists went with the context they were made in
  if (font_.Base != 0 && font_.PixelSize == pixelSize)
    return font_;
  // After a context change Base is already 0, so this deletes nothing in the new context.
  Release();
  font_ = CreateTextFont(window, "Courier New", true, false, pixelSize);
  context_ = current;
  return font_;
}

void TextFontBlock::Release() {
  if (font_.Base != 0 && QOpenGLContext::currentContext() == context_)
    DeleteFontLists(font_.Base);
  font_ = TextFont();
}

} // namespace psiview
