#include "colormap/ColorMapping.h"

#include "colormap/Palettes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace psiview {

double MappedCoordinate(const ColorMapping &mapping, double value) {
  return mapping.Log ? std::log10(value) : value;
}

double PaletteCoordinate(const ColorMapping &mapping, double value) {
  const double lower = MappedLower(mapping), upper = MappedUpper(mapping);
  if (std::isnan(value))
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

namespace {

// A decade scale with no positive end places nothing.
bool Unplaceable(const ColorMapping &mapping) {
  return mapping.Log && !(mapping.Lo > 0.0 && mapping.Hi > 0.0);
}

} // namespace

bool IsMarked(const ColorMapping &mapping, double value) {
  if (Unplaceable(mapping))
    return true;
  if (std::isnan(value))
    return false;
  if (mapping.Log && !(value > 0.0))
    return true;
  return mapping.MarkOutside &&
         (value < std::min(mapping.Lo, mapping.Hi) || value > std::max(mapping.Lo, mapping.Hi));
}

ColorRGB MarkColor(const ColorMapping &mapping, double value) {
  return Unplaceable(mapping) || (mapping.Log && !(value > 0.0)) ? kNotPositiveColor
                                                                 : kOutsideColor;
}

ColorRGB MappedColor(const ColorMapping &mapping, std::int16_t paletteKind, double value) {
  if (IsMarked(mapping, value))
    return MarkColor(mapping, value);
  return PaletteColor(paletteKind, PaletteCoordinate(mapping, value), MappedUpper(mapping),
                      MappedLower(mapping));
}

double MappedPosition(const ColorMapping &mapping, double value) {
  if (Unplaceable(mapping) || (mapping.Log && !(value > 0.0)))
    return std::numeric_limits<double>::quiet_NaN();
  const double lower = MappedLower(mapping), upper = MappedUpper(mapping);
  if (!(upper != lower))
    return 0.5;
  return (MappedCoordinate(mapping, value) - lower) / (upper - lower);
}

} // namespace psiview
