/*
 * Computes text sizes and text rectangles in window pixels from measured extents. Both ways of
 * placing a label, under a tick or beside a point, work out a baseline start and end in PlaceAt,
 * which adds the backing box around it. FitsClear then tests such a box against those already
 * taken; the caller keeps that list, as nothing here holds state.
 */
#include "plot/OverlayLayout.h"

#include <algorithm>
#include <cmath>

namespace psiview {

int OverlayTextSize(int width, int height) {
  if (width <= 0 || height <= 0)
    return kOverlayBaseText;
  // The tighter side decides: a 1346 x 470 window gives min(2, 1) = 1 and keeps 14 px.
  const double k = std::min(static_cast<double>(width) / kOverlayBaseWidth,
                            static_cast<double>(height) / kOverlayBaseHeight);
  return std::max(9, static_cast<int>(std::lround(kOverlayBaseText * k)));
}

int OverlayTextSize(int width, int height, double fontScale) {
  // NaN is caught first because std::clamp would pass it through to lround, whose result is then
  // unspecified.
  const double f =
      std::isnan(fontScale) ? 1.0 : std::clamp(fontScale, kFontScaleMin, kFontScaleMax);
  // The factor applies after the 9 px floor: 9 * 0.5 rounds to 5, which this second floor lifts to
  // 6.
  return std::max(6, static_cast<int>(std::lround(OverlayTextSize(width, height) * f)));
}

double BackingPad(double ascent, double descent) {
  return std::max(1.0, std::round((ascent + descent) / 8.0));
}

PlacedText PlaceAt(const std::string &text, const TextExtent &extent, double x, double y) {
  const double pad = BackingPad(extent.Ascent, extent.Descent);
  PlacedText placed{text, x, y, {}};
  placed.Box = {x - pad, y - extent.Descent - pad * 0.5, x + extent.Width + pad,
                y + extent.Ascent + pad * 0.5};
  return placed;
}

std::array<PlacedText, 3> CentreUnderTicks(const std::array<std::string, 3> &texts,
                                           const std::array<TextExtent, 3> &extents,
                                           const std::array<double, 3> &tickX, double tickEndY,
                                           int width) {
  std::array<PlacedText, 3> out;
  for (std::size_t i = 0; i < 3; ++i)
    out[i] = CentreUnderTick(texts[i], extents[i], tickX[i], tickEndY, width);
  return out;
}

PlacedText CentreUnderTick(const std::string &text, const TextExtent &e, double tickX,
                           double tickEndY, int width) {
  const double pad = BackingPad(e.Ascent, e.Descent);
  // Whole pixels: glyph bitmaps land on the pixel grid without a shimmer.
  double x = std::round(tickX - e.Width * 0.5);
  // The right edge is enforced before the left, so a text too wide for the window starts at pad
  // and runs out on the right.
  x = std::min(x, std::floor(width - pad - e.Width));
  x = std::max(x, pad);
  double y = std::floor(tickEndY - pad - e.Ascent);
  // Applied last, so in a very low window staying above the lower edge wins over staying below the
  // tick.
  y = std::max(y, std::ceil(e.Descent + pad * 0.5));
  return PlaceAt(text, e, x, y);
}

PlacedText PlaceBeside(const std::string &text, const TextExtent &extent, double ax, double ay,
                       double ux, double uy, double gap) {
  const double length = std::hypot(ux, uy);
  // Written as a negation so that a NaN length also falls back to straight down.
  if (!(length > 1e-9)) {
    ux = 0;
    uy = -1;
  } else {
    ux /= length;
    uy /= length;
  }
  // Placed at the origin, the box shows its size and its offset from the baseline start; the
  // offset is taken off the wanted centre below.
  const PlacedText probe = PlaceAt(text, extent, 0, 0);
  const double bw = probe.Box.X1 - probe.Box.X0, bh = probe.Box.Y1 - probe.Box.Y0;
  // The box's centre goes as far out as its half extent along the direction.
  const double reach = std::fabs(ux) * bw * 0.5 + std::fabs(uy) * bh * 0.5 + gap;
  const double cx = ax + ux * reach, cy = ay + uy * reach;
  const double x = std::round(cx - (probe.Box.X0 + probe.Box.X1) * 0.5);
  const double y = std::round(cy - (probe.Box.Y0 + probe.Box.Y1) * 0.5);
  return PlaceAt(text, extent, x, y);
}

bool FitsClear(const PixelRect &box, const std::vector<PixelRect> &taken, int width, int height) {
  if (!box.Inside(width, height))
    return false;
  // Overlaps compares strictly, so boxes that only share an edge count as clear.
  return std::none_of(taken.begin(), taken.end(),
                      [&box](const PixelRect &t) { return box.Overlaps(t); });
}

} // namespace psiview
