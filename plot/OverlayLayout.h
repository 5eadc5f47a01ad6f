#pragma once
// Where on-screen texts go, in window pixels (x to the right, y up from the lower
// edge, as OpenGL counts them): the text size for a window, a text's dark backing,
// labels centred under the colour bar's ticks, labels set beside an axis point,
// and the test that keeps texts clear of each other. Plain C++.
#include <array>
#include <string>
#include <vector>

namespace psiview {

struct PixelRect {
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  bool Overlaps(const PixelRect &o) const {
    return X0 < o.X1 && o.X0 < X1 && Y0 < o.Y1 && o.Y0 < Y1;
  }
  bool Inside(double width, double height) const {
    return X0 >= 0 && Y0 >= 0 && X1 <= width && Y1 <= height;
  }
  double CentreX() const { return (X0 + X1) * 0.5; }
};

// A text's measures in pixels: its advance width and the face's ascent and descent.
struct TextExtent {
  double Width = 0, Ascent = 0, Descent = 0;
};

// A text placed: its raster start (left end of the baseline) and its backing.
struct PlacedText {
  std::string Text;
  double X = 0, Y = 0;
  PixelRect Box;
};

// The window the overlay texts were laid out for keeps 14 px; others scale by the
// smaller of the width and height ratios, down to 9 px at least.
inline constexpr int kOverlayBaseWidth = 673, kOverlayBaseHeight = 470, kOverlayBaseText = 14;
int OverlayTextSize(int width, int height);
// The same times a user's factor (kFontScaleMin..kFontScaleMax; outside: the nearer
// end, NaN: 1), rounded, at least 6 px.
inline constexpr double kFontScaleMin = 0.5, kFontScaleMax = 4.0;
int OverlayTextSize(int width, int height, double fontScale);

// The margin of a backing around its text: 2 px at 14 px text, scaled with it.
double BackingPad(double ascent, double descent);

// A text whose baseline starts at (x, y), with its backing.
PlacedText PlaceAt(const std::string &text, const TextExtent &extent, double x, double y);

// One colour-bar label centred under its tick at tickX, as CentreUnderTicks places each.
PlacedText CentreUnderTick(const std::string &text, const TextExtent &extent, double tickX,
                           double tickEndY, int width);

// The three colour-bar labels, each centred under its tick (tickX, pixels) with
// the top of its backing just below tickEndY; a label that would leave the window
// is pushed back inside, and the baseline stays above the lower edge.
std::array<PlacedText, 3> CentreUnderTicks(const std::array<std::string, 3> &texts,
                                           const std::array<TextExtent, 3> &extents,
                                           const std::array<double, 3> &tickX, double tickEndY,
                                           int width);

// A text set beside the screen point (ax, ay), away from it along the direction
// (ux, uy) (any length; none means below), its backing gap pixels clear.
PlacedText PlaceBeside(const std::string &text, const TextExtent &extent, double ax, double ay,
                       double ux, double uy, double gap);

// Whether the box lies inside the window and clear of every box taken.
bool FitsClear(const PixelRect &box, const std::vector<PixelRect> &taken, int width, int height);

} // namespace psiview
