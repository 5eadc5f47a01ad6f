/*
 * Turns a value into a colour by interpolating in a fixed table. The palette kind selects the
 * table, the range scales the value to a position t, and the two entries around t are blended and
 * rounded to bytes. Phases take the same path through the cyclic table.
 */
#include "colormap/ListedMaps.h"

#include "colormap/ListedTables.h"
#include "colormap/PaletteKinds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace psiview {

namespace {

constexpr ListedMap kViridis{kViridisTable, 256, false};
constexpr ListedMap kCividis{kCividisTable, 256, false};
constexpr ListedMap kMagma{kMagmaTable, 256, false};
constexpr ListedMap kInferno{kInfernoTable, 256, false};
constexpr ListedMap kBlueWhiteRed{kRdBuTable, 11, false};
constexpr ListedMap kTwilight{kTwilightTable, 510, true};

std::uint8_t Byte(double channel) {
  // Channels are 0..1 by construction; the clamp keeps a rounding step inside.
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255.0));
}

ColorRGB Blend(const float (&a)[3], const float (&b)[3], double f) {
  return {Byte(a[0] + (b[0] - a[0]) * f), Byte(a[1] + (b[1] - a[1]) * f),
          Byte(a[2] + (b[2] - a[2]) * f)};
}

} // namespace

const ListedMap *ListedMapOf(std::int16_t paletteKind) {
  switch (paletteKind) {
  case PaletteKinds::Viridis:
    return &kViridis;
  case PaletteKinds::Cividis:
    return &kCividis;
  case PaletteKinds::Magma:
    return &kMagma;
  case PaletteKinds::Inferno:
    return &kInferno;
  case PaletteKinds::BlueWhiteRed:
    return &kBlueWhiteRed;
  case PaletteKinds::Twilight:
    return &kTwilight;
  default:
    return nullptr;
  }
}

ColorRGB ListedColor(const ListedMap &map, double t) {
  if (!std::isfinite(t))
    t = 0.0; // NaN; an infinite t has no place on a circle either
  double position = 0.0;
  int i = 0, j = 0;
  if (map.Cyclic) {
    position = (t - std::floor(t)) * map.Count;
    // A tiny negative t can wrap to exactly 1.0, giving position 510 of 510; the cap makes i 509
    // and j 0, so the blend lands on entry 0.
    i = std::min(static_cast<int>(position), map.Count - 1);
    j = (i + 1) % map.Count;
  } else {
    position = std::clamp(t, 0.0, 1.0) * (map.Count - 1);
    // At t = 1 with 256 entries the position is 255; i stops at 254 to keep j inside the table,
    // and the fraction 1 selects the last entry.
    i = std::min(static_cast<int>(position), map.Count - 2);
    j = i + 1;
  }
  return Blend(map.Rgb[i], map.Rgb[j], position - i);
}

ColorRGB ListedPalette(const ListedMap &map, double value, double upper, double lower) {
  const double range = upper - lower;
  if (range == 0.0 || !std::isfinite(range))
    return ListedColor(map, 0.5);
  if (std::isnan(value))
    return ListedColor(map, 0.0);
  // The signed range lets a palette run backwards: lower 1, upper 0 and value 0.25 give t = 0.75.
  return ListedColor(map, (value - lower) / range);
}

ColorRGB PhaseColor(double radians) {
  return ListedPalette(kTwilight, radians, std::numbers::pi, -std::numbers::pi);
}

} // namespace psiview
