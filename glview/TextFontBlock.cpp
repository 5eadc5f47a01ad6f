#include "glview/TextFontBlock.h"

#include "glview/Glnapisy.h"

const TextFont &TextFontBlock::ForSize(QWidget *window, int pixelSize) {
  if (font_.Base != 0 && font_.PixelSize == pixelSize)
    return font_;
  Release();
  font_ = CreateTextFont(window, "Courier New", true, false, pixelSize);
  return font_;
}

void TextFontBlock::Release() {
  if (font_.Base != 0)
    DeleteFontLists(font_.Base);
  font_ = TextFont();
}
