/*
 * Sizes the map's surroundings from the font's line height and turns value ranges into ticks
 * placed in pixels. RoomFor reserves the space around a frame, and BarStrip places the bar in the
 * part reserved at the right, so the two have to agree on gaps and widths. The axes take their
 * values from ChooseTicks, whereas the bar searches for its own step in BarTickValues.
 */
#include "map/MapFurniture.h"

#include "plot/AxisTicks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace psiview {

// Rounded to whole pixels: ascent and descent adding up to 20 give a tick of 7, a gap of 5 and a
// bar 24 wide.
MapMetrics MetricsFor(const TextFont &font) {
  MapMetrics m;
  m.LineHeight = std::ceil(font.Ascent + font.Descent);
  m.Tick = std::round(m.LineHeight * 0.35);
  m.Gap = std::round(m.LineHeight * 0.25);
  m.BarWidth = std::round(m.LineHeight * 1.2);
  return m;
}

MapRoom RoomFor(const TextFont &font, const MapLabels &labels) {
  const MapMetrics m = MetricsFor(font);
  // Room for numbers of about this width, the longest a round tick usually gets.
  const double number = font.Width("-0.0005");
  MapRoom room;
  room.Margin = m.LineHeight * 0.5;
  if (labels.Axes) {
    room.Left = m.Tick + m.Gap + number + m.Gap;
    // Two lines: one for the tick numbers, one for the axis name below them.
    room.Bottom = m.Tick + m.Gap + 2 * m.LineHeight + m.Gap;
    room.Top = m.LineHeight + m.Gap;
  }
  if (labels.Bar) {
    // The leading 2 * Gap and BarWidth repeat what BarStrip uses; change them together or the
    // bar's numbers outgrow their room.
    room.Right = 2 * m.Gap + m.BarWidth + m.Tick + m.Gap + number;
    room.Top = m.LineHeight + m.Gap; // the bar's name above it
  } else {
    room.Right = m.Gap;
  }
  return room;
}

namespace {

std::vector<MapTick> TicksBetween(double from, double to, double pixelFrom, double pixelTo) {
  std::vector<MapTick> out;
  const AxisTicks ticks = ChooseTicks(from, to);
  for (double v : ticks.Values) {
    // A linear map from value to pixel: with 2..6 shown on pixels 100..500, the value 3 has t =
    // 0.25 and lands on 200.
    const double t = (v - from) / (to - from);
    out.push_back({pixelFrom + t * (pixelTo - pixelFrom), v, TickText(v, ticks)});
  }
  return out;
}

// The multiples of tenths * 10^(e-1) in [lo, hi] (with a rounding error's slack).
std::vector<double> Multiples(double lo, double hi, int tenths, int e) {
  std::vector<double> out;
  const double slack = (hi - lo) * 1e-9;
  // For negative exponents the code divides by a whole power of ten instead of multiplying by an
  // inexact fraction: with tenths 10 and e -1, the third multiple is 30 / 100, the double nearest
  // 0.3.
  const double scale = std::pow(10.0, std::abs(e - 1));
  const auto at = [&](double k) { return e - 1 >= 0 ? k * tenths * scale : k * tenths / scale; };
  const double step = at(1);
  const double first = std::ceil((lo - slack) / step), last = std::floor((hi + slack) / step);
  // Written as a negation so that NaN bounds leave here too; it also caps the list at 100 values.
  if (!(last - first < 100))
    return out;
  for (double k = first; k <= last; ++k) {
    const double v = at(k);
    // A negative zero from the rounding up becomes plain zero, which keeps a minus sign out of its
    // label.
    out.push_back(v == 0 ? 0.0 : v);
  }
  return out;
}

} // namespace

std::vector<MapTick> XAxisTicks(const MapCamera &camera, const PixelRect &frame) {
  const DataRect seen = camera.Visible(frame);
  return TicksBetween(seen.X0, seen.X1, frame.X0, frame.X1);
}

std::vector<MapTick> YAxisTicks(const MapCamera &camera, const PixelRect &frame) {
  const DataRect seen = camera.Visible(frame);
  return TicksBetween(seen.Y0, seen.Y1, frame.Y0, frame.Y1);
}

PixelRect BarStrip(const PixelRect &frame, const TextFont &font) {
  const MapMetrics m = MetricsFor(font);
  const double x0 = frame.X1 + 2 * m.Gap;
  return {x0, frame.Y0, x0 + m.BarWidth, frame.Y1};
}

std::vector<double> BarTickValues(double lo, double hi, double &step) {
  step = 0;
  // Equal finite ends give that one value, unusable or reversed ends give none; step stays 0 in
  // both cases.
  if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo) || !std::isfinite(hi - lo))
    return std::isfinite(lo) && lo == hi ? std::vector<double>{lo} : std::vector<double>{};
  // Starts a decade below the range's own. For 0..1, e0 is -1 and the first steps tried are 0.1
  // (11 values, miss 3) and 0.2 (6 values, miss 0), which wins.
  const int e0 = static_cast<int>(std::floor(std::log10(hi - lo))) - 1;
  std::vector<double> best;
  long bestMiss = -1;
  for (int e = e0; e <= e0 + 2; ++e)
    for (int tenths : {10, 20, 25, 50}) {
      std::vector<double> values = Multiples(lo, hi, tenths, e);
      const long n = static_cast<long>(values.size());
      const long miss = n < 5 ? 5 - n : (n > 8 ? n - 8 : 0);
      // Fewest misses, then nearest six; on a tie the finer step found first.
      const bool better =
          bestMiss < 0 || miss < bestMiss ||
          (miss == bestMiss && std::labs(n - 6) < std::labs(static_cast<long>(best.size()) - 6));
      if (better) {
        best = std::move(values);
        bestMiss = miss;
        // The step has to change together with best, because BarTicks passes it on to TickText for
        // the labels.
        step = tenths * std::pow(10.0, e - 1);
      }
    }
  return best;
}

double BarPixel(const PixelRect &strip, double lo, double hi, double value) {
  // A range without height would divide by zero, so its value goes to the middle of the strip.
  if (!(hi > lo))
    return (strip.Y0 + strip.Y1) * 0.5;
  return strip.Y0 + (value - lo) / (hi - lo) * (strip.Y1 - strip.Y0);
}

std::vector<MapTick> BarTicks(const PixelRect &strip, double lo, double hi,
                              const std::vector<double> &levels) {
  std::vector<MapTick> out;
  // More than ten levels fall through to round values; levels outside lo..hi are dropped.
  if (!levels.empty() && levels.size() <= 10) {
    // Levels are written as they are: round ones come out round, given ones as given.
    for (double v : levels)
      if (v >= lo && v <= hi)
        out.push_back({BarPixel(strip, lo, hi, v), v, GeneralText(v)});
    return out;
  }
  AxisTicks ticks;
  ticks.Values = BarTickValues(lo, hi, ticks.Step);
  for (double v : ticks.Values)
    out.push_back({BarPixel(strip, lo, hi, v), v, TickText(v, ticks)});
  return out;
}

} // namespace psiview
