/*
 * Builds a convex outline with two monotone chains over sorted points, then tests a box's probe
 * points against it. Inside relies on the counter-clockwise order ConvexHull produces.
 */
#include "plot/ScreenHull.h"

#include <algorithm>
#include <cmath>

namespace psiview {

namespace {

// Positive when b lies left of the line from o to a: (0,0), (1,0), (0,1) gives 1.
double Cross(const ScreenPoint &o, const ScreenPoint &a, const ScreenPoint &b) {
  return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

bool Inside(const std::vector<ScreenPoint> &hull, const ScreenPoint &q, double inset) {
  if (hull.size() < 3)
    return false;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const ScreenPoint &a = hull[i], &b = hull[(i + 1) % hull.size()];
    const double length = std::hypot(b.X - a.X, b.Y - a.Y);
    // Cross over length is the distance in pixels from the edge, positive inward, so a point
    // exactly inset deep is not inside.
    if (!(length > 0) || Cross(a, b, q) / length <= inset)
      return false;
  }
  return true;
}

} // namespace

std::vector<ScreenPoint> ConvexHull(std::vector<ScreenPoint> p) {
  std::sort(p.begin(), p.end(), [](const ScreenPoint &a, const ScreenPoint &b) {
    return a.X < b.X || (a.X == b.X && a.Y < b.Y);
  });
  if (p.size() < 3)
    return p;
  std::vector<ScreenPoint> h(2 * p.size());
  std::size_t k = 0;
  for (const ScreenPoint &q : p) { // lower chain
    while (k >= 2 && Cross(h[k - 2], h[k - 1], q) <= 0)
      --k;
    h[k++] = q;
  }
  // The last point already ends the lower chain; lower keeps the upper chain from popping it.
  for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) { // upper chain
    while (k >= lower && Cross(h[k - 2], h[k - 1], p[i]) <= 0)
      --k;
    h[k++] = p[i];
  }
  // The upper chain ends on the starting point again, so that repeat is dropped.
  h.resize(k - 1);
  return h;
}

bool ClearOfHull(const std::vector<ScreenPoint> &hull, const PixelRect &box, double inset) {
  const ScreenPoint probes[] = {{box.X0, box.Y0},
                                {box.X1, box.Y0},
                                {box.X0, box.Y1},
                                {box.X1, box.Y1},
                                {box.CentreX(), (box.Y0 + box.Y1) * 0.5}};
  return std::none_of(std::begin(probes), std::end(probes),
                      [&](const ScreenPoint &q) { return Inside(hull, q, inset); });
}

} // namespace psiview
