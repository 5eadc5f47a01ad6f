#pragma once
// One sample in memory: the value read from the data file and the colour the
// palette gave it.
#include <cstdint>

namespace psiview {

struct ColorRGB {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  friend bool operator==(const ColorRGB &, const ColorRGB &) = default;
};

struct GridCell {
  float Value = 0.0f;
  ColorRGB Color;
};

} // namespace psiview
