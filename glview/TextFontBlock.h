#pragma once
// One block of glyph lists of the view's face, rebuilt when a new text size is
// asked for, so a window holds one block per text size in use at a time. Every
// call needs the owning GL context to be current.
#include "glview/TextFont.h"

class QWidget;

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
};
