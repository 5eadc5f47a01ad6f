#pragma once
// Contour segments by marching squares: each square of four neighbouring field
// points with no missing corner is cut where the level crosses its edges (linear
// interpolation); a square with a missing corner gives nothing, so a contour
// breaks there instead of running through guessed values. A corner equal to the
// level counts as above it; saddles are resolved by the mean of the four corners.
// Segments of zero length and repeats (a contour along a grid line is found by the
// squares on both sides) are dropped. Plain C++.
#include "map/ContourField.h"

#include <vector>

namespace psiview {

struct ContourSegment {
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  friend bool operator==(const ContourSegment &, const ContourSegment &) = default;
};

// The segments of one level, in data coordinates; none for a level that is not finite.
std::vector<ContourSegment> TraceContour(const ContourField &field, double level);

// The segments of every level, one list per level in the same order.
std::vector<std::vector<ContourSegment>> TraceContours(const ContourField &field,
                                                       const std::vector<double> &levels);

} // namespace psiview
