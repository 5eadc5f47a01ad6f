#pragma once
// The map's furniture laid out in window pixels (y up): the room it needs around
// the frame, the axes' ticks along the frame's lower and left edges (round values
// of what the frame shows), the colour bar at the right with 5 to 8 round ticks
// (or the contour levels, when there are few), and the texts' places. Plain C++.
#include "glview/TextFont.h"
#include "map/MapLayout.h"

#include <string>
#include <vector>

namespace psiview {

struct MapLabels {
  std::string Title; // above the frame (the file's name)
  std::string XName = "x", YName = "y";
  std::string BarName; // the shown quantity
  bool Axes = true;    // axes with their numbers and names, and the title
  bool Bar = true;     // the colour bar
};

// Pixels of the parts, from the text's size.
struct MapMetrics {
  double Tick = 0;     // a tick's length
  double Gap = 0;      // between a tick and its number, a number and a name
  double BarWidth = 0; // the colour bar's strip
  double LineHeight = 0;
};
MapMetrics MetricsFor(const TextFont &font);

// Room around the frame for the furniture, with a margin of a line.
MapRoom RoomFor(const TextFont &font, const MapLabels &labels);

struct MapTick {
  double Pixel = 0; // along the axis: x for the x axis, y for the y axis and the bar
  double Value = 0;
  std::string Text;
};

// Round ticks of what the frame shows, along x (pixel columns) and y (pixel rows).
std::vector<MapTick> XAxisTicks(const MapCamera &camera, const PixelRect &frame);
std::vector<MapTick> YAxisTicks(const MapCamera &camera, const PixelRect &frame);

// The strip of the colour bar: right of the frame, as high as it.
PixelRect BarStrip(const PixelRect &frame, const TextFont &font);

// Round values in [lo, hi], 5 to 8 of them wherever a step of 1, 2, 2.5 or 5 times
// a power of ten gives that many; their step through `step`.
std::vector<double> BarTickValues(double lo, double hi, double &step);

// The bar's ticks at the rows of their values; the levels given (at most 10, more
// than 0) in place of round values, so that the contours' levels are listed there.
std::vector<MapTick> BarTicks(const PixelRect &strip, double lo, double hi,
                              const std::vector<double> &levels);

// The bar's row of a value of [lo, hi].
double BarPixel(const PixelRect &strip, double lo, double hi, double value);

} // namespace psiview
