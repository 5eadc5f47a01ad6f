#include "map/MarchingSquares.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace psiview {

namespace {

// Corners 0..3: (i, j), (i+1, j), (i+1, j+1), (i, j+1); edges 0 bottom, 1 right,
// 2 top, 3 left.
struct Square {
  double V[4];
  double X[4], Y[4];
};

struct Point {
  double X, Y;
};

// Each edge is interpolated from its corner of lower index along the grid, so the
// squares either side of it find the same point to the last bit.
constexpr int kEdgeFrom[4] = {0, 1, 3, 0}, kEdgeTo[4] = {1, 2, 2, 3};

Point Crossing(const Square &s, int edge, double level) {
  const int a = kEdgeFrom[edge], b = kEdgeTo[edge];
  const double t = (level - s.V[a]) / (s.V[b] - s.V[a]);
  if (t <= 0)
    return {s.X[a], s.Y[a]};
  if (t >= 1)
    return {s.X[b], s.Y[b]};
  return {s.X[a] + t * (s.X[b] - s.X[a]), s.Y[a] + t * (s.Y[b] - s.Y[a])};
}

// Pairs of edges cut, per case (bit k: corner k at or above the level); the
// saddles 5 and 10 are listed for a centre below the level.
constexpr int kEdges[16][4] = {{-1, -1, -1, -1}, {3, 0, -1, -1}, {0, 1, -1, -1}, {3, 1, -1, -1},
                               {1, 2, -1, -1},   {3, 0, 1, 2},   {0, 2, -1, -1}, {3, 2, -1, -1},
                               {2, 3, -1, -1},   {0, 2, -1, -1}, {0, 1, 2, 3},   {1, 2, -1, -1},
                               {1, 3, -1, -1},   {0, 1, -1, -1}, {3, 0, -1, -1}, {-1, -1, -1, -1}};
// The same saddles with the centre at or above: the corners below are cut off.
constexpr int kSaddleAbove[16][4] = {{}, {}, {}, {}, {},          {0, 1, 2, 3},
                                     {}, {}, {}, {}, {3, 0, 1, 2}};

void Emit(const Square &s, int e0, int e1, double level, std::vector<ContourSegment> &out) {
  const Point p = Crossing(s, e0, level), q = Crossing(s, e1, level);
  if (p.X == q.X && p.Y == q.Y)
    return; // the level touches the square at a corner only
  // Held with the smaller end first, so that a repeat compares equal.
  if (std::tie(p.X, p.Y) <= std::tie(q.X, q.Y))
    out.push_back({p.X, p.Y, q.X, q.Y});
  else
    out.push_back({q.X, q.Y, p.X, p.Y});
}

void TraceSquare(const Square &s, double level, std::vector<ContourSegment> &out) {
  int code = 0;
  for (int k = 0; k < 4; ++k)
    if (s.V[k] >= level)
      code |= 1 << k;
  const int *edges = kEdges[code];
  if (code == 5 || code == 10) {
    const double centre = (s.V[0] + s.V[1] + s.V[2] + s.V[3]) * 0.25;
    if (centre >= level)
      edges = kSaddleAbove[code];
  }
  for (int k = 0; k < 4 && edges[k] >= 0; k += 2)
    Emit(s, edges[k], edges[k + 1], level, out);
}

void DropRepeats(std::vector<ContourSegment> &segments) {
  auto key = [](const ContourSegment &s) { return std::tie(s.X0, s.Y0, s.X1, s.Y1); };
  std::sort(segments.begin(), segments.end(),
            [&](const ContourSegment &a, const ContourSegment &b) { return key(a) < key(b); });
  segments.erase(std::unique(segments.begin(), segments.end()), segments.end());
}

} // namespace

std::vector<ContourSegment> TraceContour(const ContourField &field, double level) {
  std::vector<ContourSegment> out;
  if (!std::isfinite(level))
    return out;
  bool alongEdge = false;
  for (std::int64_t j = 0; j + 1 < field.Ny; ++j)
    for (std::int64_t i = 0; i + 1 < field.Nx; ++i) {
      Square s;
      s.V[0] = field.At(i, j);
      s.V[1] = field.At(i + 1, j);
      s.V[2] = field.At(i + 1, j + 1);
      s.V[3] = field.At(i, j + 1);
      if (std::isnan(s.V[0]) || std::isnan(s.V[1]) || std::isnan(s.V[2]) || std::isnan(s.V[3]))
        continue;
      // Most squares lie wholly on one side: decided before any coordinate is made.
      const bool above0 = s.V[0] >= level;
      if (above0 == (s.V[1] >= level) && above0 == (s.V[2] >= level) && above0 == (s.V[3] >= level))
        continue;
      s.X[0] = s.X[3] = field.X(i);
      s.X[1] = s.X[2] = field.X(i + 1);
      s.Y[0] = s.Y[1] = field.Y(j);
      s.Y[2] = s.Y[3] = field.Y(j + 1);
      alongEdge =
          alongEdge || s.V[0] == level || s.V[1] == level || s.V[2] == level || s.V[3] == level;
      TraceSquare(s, level, out);
    }
  // Only a level met exactly at grid points can be found twice.
  if (alongEdge)
    DropRepeats(out);
  return out;
}

std::vector<std::vector<ContourSegment>> TraceContours(const ContourField &field,
                                                       const std::vector<double> &levels) {
  std::vector<std::vector<ContourSegment>> out;
  out.reserve(levels.size());
  for (double level : levels)
    out.push_back(TraceContour(field, level));
  return out;
}

} // namespace psiview
