#pragma once
// A block of glyph display lists together with the measures a layout needs: each
// code's advance and the face's ascent and descent, in pixels. Plain data.
#include <array>
#include <string_view>

namespace psiview {

struct TextFont {
  unsigned int Base = 0; // the first display list (a GLuint); 0: no block
  int PixelSize = 0;
  std::array<float, 256> Advance{};
  float Ascent = 0, Descent = 0;

  // Pixels the text advances the raster position by.
  float Width(std::string_view text) const {
    float w = 0;
    for (unsigned char c : text)
      w += Advance[c];
    return w;
  }
};

} // namespace psiview
