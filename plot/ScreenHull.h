#pragma once
// The outline of a set of window points (their convex hull), and whether a text's
// box keeps clear of what lies inside it. Plain C++.
#include "plot/OverlayLayout.h"

#include <vector>

namespace psiview {

struct ScreenPoint {
  double X = 0, Y = 0;
};

// Counter-clockwise, without repeated or collinear points; fewer than three points
// give an outline with no inside.
std::vector<ScreenPoint> ConvexHull(std::vector<ScreenPoint> points);

// True unless a corner or the centre of the box lies inside the hull by more than
// `inset` pixels.
bool ClearOfHull(const std::vector<ScreenPoint> &hull, const PixelRect &box, double inset);

} // namespace psiview
