#include "colormap/Palettes.h"

#include "colormap/ChannelByte.h"
#include "colormap/ListedMaps.h"
#include "colormap/Spectral.h"

#include <algorithm>
#include <cmath>

namespace psiview {

namespace {

// Values outside the range (the impulse foot at 0, heights a rounding step beyond
// the extremes) take the nearer end; NaN takes the lower end.
double IntoRange(double v, double upper, double lower) {
  if (std::isnan(v))
    return lower;
  return std::clamp(v, std::min(lower, upper), std::max(lower, upper));
}

// Whether v has reached the band edge, walking from lower toward upper.
bool Reached(double v, double edge, double w) {
  return w > 0.0 ? v >= edge : v <= edge;
}

struct Band {
  int Index;   // 1-based
  double Ramp; // rising ramp 255 t / w, before truncation
};

// Bands of width w = range * widthFactor; band k is [lower + (k-1) w, lower + k w),
// the last reaching to upper. Edges are computed as lower + k w so that a value on
// an edge lands exactly at the start of the next band.
Band FindBand(double v, double lower, double w, int bandCount) {
  int k = 1;
  while (k < bandCount && Reached(v, lower + k * w, w))
    ++k;
  const double t = v - (lower + (k - 1) * w);
  return {k, 255.0 * t / w};
}

std::uint8_t Rising(const Band &b) {
  return ChannelByte(b.Ramp);
}
std::uint8_t Falling(const Band &b) {
  return ChannelByte(255.0 - b.Ramp);
}

} // namespace

ColorRGB PaletteColor(std::int16_t paletteKind, double value, double upper, double lower) {
  switch (paletteKind) {
  case PaletteKinds::Grey:
    return PaletteGrey(value, upper, lower);
  case PaletteKinds::N5:
    return PaletteN5(value, upper, lower);
  case PaletteKinds::N7:
    return PaletteN7(value, upper, lower);
  case PaletteKinds::Wavelength:
    return PaletteWavelength(value, upper, lower);
  case PaletteKinds::Temperature:
    return PaletteTemperature(value, upper, lower);
  default:
    if (const ListedMap *map = ListedMapOf(paletteKind))
      return ListedPalette(*map, value, upper, lower);
    return UniformColor();
  }
}

ColorRGB PaletteGrey(double value, double upper, double lower) {
  const double range = upper - lower;
  if (range == 0.0)
    return {0, 0, 0};
  const double v = IntoRange(value, upper, lower);
  const std::uint8_t c = ChannelByte(255.0 * (v - lower) / range);
  return {c, c, c};
}

ColorRGB PaletteN5(double value, double upper, double lower) {
  const double range = upper - lower;
  if (range == 0.0)
    return {0, 0, 0};
  const Band b = FindBand(IntoRange(value, upper, lower), lower, range * 0.2, 5);
  switch (b.Index) {
  case 1:
    return {0, 0, Rising(b)};
  case 2:
    return {0, Rising(b), 255};
  case 3:
    return {0, 255, Falling(b)};
  case 4:
    return {Rising(b), 255, 0};
  default:
    return {255, Falling(b), 0};
  }
}

ColorRGB PaletteN7(double value, double upper, double lower) {
  const double range = upper - lower;
  if (range == 0.0)
    return {0, 0, 0};
  const Band b = FindBand(IntoRange(value, upper, lower), lower, range * (1.0 / 7.0), 7);
  switch (b.Index) {
  case 1:
    return {Rising(b), 0, Rising(b)};
  case 2:
    return {Falling(b), 0, 255};
  case 3:
    return {0, Rising(b), 255};
  case 4:
    return {0, 255, Falling(b)};
  case 5:
    return {Rising(b), 255, 0};
  case 6:
    return {255, Falling(b), 0};
  default:
    return {255, Rising(b), Rising(b)};
  }
}

ColorRGB UniformColor() {
  return {255, 0, 0};
}

} // namespace psiview
