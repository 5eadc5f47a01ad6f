#include "colormap/ColorMapping.h"

#include "colormap/Palettes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace psiview {

namespace {

// A decade scale with no positive end places nothing.
bool Unplaceable(const ColorMapping &mapping) {
  return mapping.Log && !(mapping.Lo > 0.0 && mapping.Hi > 0.0);
}

// A value with no place along the palette: none, or on a decade scale not positive.
// The plot leaves such a point out; its colour is the lower end's.
bool Placeless(const ColorMapping &mapping, double value) {
  return std::isnan(value) || (mapping.Log && !(value > 0.0));
}

} // namespace

double MappedCoordinate(const ColorMapping &mapping, double value) {
  return mapping.Log ? std::log10(value) : value;
}

double PaletteCoordinate(const ColorMapping &mapping, double value) {
  const double lower = MappedLower(mapping), upper = MappedUpper(mapping);
  if (Placeless(mapping, value))
    return lower;
  // Not every palette keeps to its range by itself (the temperature one would go on
  // heating): outside it, the end colours.
  return std::clamp(MappedCoordinate(mapping, value), std::min(lower, upper),
                    std::max(lower, upper));
}

double MappedUpper(const ColorMapping &mapping) {
  return MappedCoordinate(mapping, mapping.Hi);
}

double MappedLower(const ColorMapping &mapping) {
  return MappedCoordinate(mapping, mapping.Lo);
}

bool IsMarked(const ColorMapping &mapping, double value) {
  if (Unplaceable(mapping))
    return true;
  if (Placeless(mapping, value))
    return false;
  return mapping.MarkOutside &&
         (value < std::min(mapping.Lo, mapping.Hi) || value > std::max(mapping.Lo, mapping.Hi));
}

ColorRGB MarkColor(const ColorMapping &mapping) {
  return Unplaceable(mapping) ? kUnplaceableColor : kOutsideColor;
}

ColorRGB MappedColor(const ColorMapping &mapping, std::int16_t paletteKind, double value) {
  if (IsMarked(mapping, value))
    return MarkColor(mapping);
  return PaletteColor(paletteKind, PaletteCoordinate(mapping, value), MappedUpper(mapping),
                      MappedLower(mapping));
}

double MappedPosition(const ColorMapping &mapping, double value) {
  if (Unplaceable(mapping) || (mapping.Log && Placeless(mapping, value)))
    return std::numeric_limits<double>::quiet_NaN();
  const double lower = MappedLower(mapping), upper = MappedUpper(mapping);
  if (!(upper != lower))
    return 0.5;
  return (MappedCoordinate(mapping, value) - lower) / (upper - lower);
}

} // namespace psiview
