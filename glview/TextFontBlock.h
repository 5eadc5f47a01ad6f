#pragma once
// One block of glyph lists of the view's face, rebuilt when a new text size is
// asked for, so a window holds one block per text size in use at a time, and
// built anew in a new context (the old one took its lists along). Every call needs
// the owning GL context to be current.
#include "glview/TextFont.h"

class QOpenGLContext;
class QWidget;

namespace psiview {

class TextFontBlock {
public:
  TextFontBlock() = default;
  TextFontBlock(const TextFontBlock &) = delete;
  TextFontBlock &operator=(const TextFontBlock &) = delete;

  // The block at pixelSize: the one held, or a new one replacing it.
  const TextFont &ForSize(QWidget *window, int pixelSize);
  void Release();
  const TextFont &Current() const { return font_; }

private:
  TextFont font_;
  QOpenGLContext *context_ = nullptr; // the one the lists live in
};

} // namespace psiview
