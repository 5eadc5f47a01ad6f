// Marching squares against segments worked out by hand: every case of one square,
// both saddles either way, levels through grid points, contours along grid lines,
// missing corners; then on larger fields, that contours close and every end lies
// at the level.
#include "map/MarchingSquares.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

using namespace psiview;

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// Values listed row by row from the lowest row up (values[j][i]).
ContourField Field(const std::vector<std::vector<float>> &rows, double x0 = 0, double dx = 1,
                   double y0 = 0, double dy = 1) {
  ContourField f;
  f.Ny = static_cast<std::int64_t>(rows.size());
  f.Nx = static_cast<std::int64_t>(rows[0].size());
  for (const auto &row : rows)
    f.Values.insert(f.Values.end(), row.begin(), row.end());
  f.X0 = x0;
  f.Dx = dx;
  f.Y0 = y0;
  f.Dy = dy;
  return f;
}

// Ends in either order, segments in any order.
std::vector<ContourSegment> Normal(std::vector<ContourSegment> s) {
  for (ContourSegment &c : s)
    if (std::make_pair(c.X1, c.Y1) < std::make_pair(c.X0, c.Y0)) {
      std::swap(c.X0, c.X1);
      std::swap(c.Y0, c.Y1);
    }
  std::sort(s.begin(), s.end(), [](const ContourSegment &a, const ContourSegment &b) {
    return std::tie(a.X0, a.Y0, a.X1, a.Y1) < std::tie(b.X0, b.Y0, b.X1, b.Y1);
  });
  return s;
}

void ExpectSegments(const std::vector<ContourSegment> &got,
                    const std::vector<ContourSegment> &want) {
  const auto g = Normal(got), w = Normal(want);
  ASSERT_EQ(g.size(), w.size());
  for (std::size_t k = 0; k < g.size(); ++k) {
    EXPECT_NEAR(g[k].X0, w[k].X0, 1e-12) << k;
    EXPECT_NEAR(g[k].Y0, w[k].Y0, 1e-12) << k;
    EXPECT_NEAR(g[k].X1, w[k].X1, 1e-12) << k;
    EXPECT_NEAR(g[k].Y1, w[k].Y1, 1e-12) << k;
  }
}

struct SquareCase {
  const char *Name;
  float BottomLeft, BottomRight, TopRight, TopLeft;
  double Level;
  std::vector<ContourSegment> Want;
};

class OneSquare : public testing::TestWithParam<SquareCase> {};

TEST_P(OneSquare, CutsWhereTheLevelCrossesItsEdges) {
  const SquareCase &c = GetParam();
  const ContourField f = Field({{c.BottomLeft, c.BottomRight}, {c.TopLeft, c.TopRight}});
  ExpectSegments(TraceContour(f, c.Level), c.Want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneSquare,
    testing::Values(
        SquareCase{"AllBelow", 0, 0, 0, 0, 0.5, {}}, SquareCase{"AllAbove", 1, 1, 1, 1, 0.5, {}},
        SquareCase{"BottomLeftAbove", 1, 0, 0, 0, 0.5, {{0, 0.5, 0.5, 0}}},
        SquareCase{"BottomRightAbove", 0, 1, 0, 0, 0.5, {{0.5, 0, 1, 0.5}}},
        SquareCase{"TopRightAbove", 0, 0, 1, 0, 0.5, {{1, 0.5, 0.5, 1}}},
        SquareCase{"TopLeftAbove", 0, 0, 0, 1, 0.5, {{0.5, 1, 0, 0.5}}},
        SquareCase{"TopRightBelow", 1, 1, 0, 1, 0.5, {{1, 0.5, 0.5, 1}}},
        SquareCase{"BottomHalf", 1, 1, 0, 0, 0.5, {{0, 0.5, 1, 0.5}}},
        SquareCase{"RightHalf", 0, 1, 1, 0, 0.5, {{0.5, 0, 0.5, 1}}},
        // Crossings a quarter of the way from the lower value.
        SquareCase{"Interpolated", 0, 4, 4, 0, 1, {{0.25, 0, 0.25, 1}}},
        SquareCase{"InterpolatedDiagonal", 2, 0, 0, 0, 0.5, {{0, 0.75, 0.75, 0}}},
        // Saddles: the corners' mean 0.5 is at the level (counts as above), so the
        // high corners join through the middle and the low ones are cut off.
        SquareCase{"SaddleCentreAbove", 1, 0, 1, 0, 0.5, {{0.5, 0, 1, 0.5}, {0.5, 1, 0, 0.5}}},
        SquareCase{"OtherSaddleCentreAbove", 0, 1, 0, 1, 0.5, {{0, 0.5, 0.5, 0}, {1, 0.5, 0.5, 1}}},
        // Mean 0.5 below the level 0.6: the high corners are cut off.
        SquareCase{"SaddleCentreBelow", 1, 0, 1, 0, 0.6, {{0, 0.4, 0.4, 0}, {1, 0.6, 0.6, 1}}},
        SquareCase{"OtherSaddleCentreBelow", 0, 1, 0, 1, 0.6, {{0.6, 0, 1, 0.4}, {0.4, 1, 0, 0.6}}},
        // The level met at a grid point only: no segment of zero length.
        SquareCase{"TouchesOneCorner", 0.5, 0, 0, 0, 0.5, {}},
        // The level through two grid points: the contour runs along the edge.
        SquareCase{"AlongTheLowerEdge", 0.5, 0.5, 0, 0, 0.5, {{0, 0, 1, 0}}},
        SquareCase{"ThroughACornerAndAnEdge", 0.5, 1, 0, 0, 0.5, {{0, 0, 1, 0.5}}},
        SquareCase{"MissingCorner", kNan, 1, 1, 0, 0.5, {}},
        SquareCase{"LevelNotFinite", 0, 1, 1, 0, std::numeric_limits<double>::infinity(), {}}),
    [](const testing::TestParamInfo<SquareCase> &info) { return info.param.Name; });

TEST(MarchingSquares, ContourAlongAGridLineIsFoundOnce) {
  // A ridge exactly at the level along row 1, lower on both sides.
  const ContourField f = Field({{0, 0, 0}, {1, 1, 1}, {0, 0, 0}});
  ExpectSegments(TraceContour(f, 1), {{0, 1, 1, 1}, {1, 1, 2, 1}});
}

TEST(MarchingSquares, MissingValueLeavesAGapNotALine) {
  // v = i, so the level 1.5 is the line x = 1.5 through squares of columns 1..2;
  // the missing point (2, 1) takes away the squares of rows 0 and 1 beside it.
  std::vector<std::vector<float>> rows(4, std::vector<float>{0, 1, 2, 3});
  rows[1][2] = kNan;
  ExpectSegments(TraceContour(Field(rows), 1.5), {{1.5, 2, 1.5, 3}});
  rows[1][2] = 2;
  ExpectSegments(TraceContour(Field(rows), 1.5),
                 {{1.5, 0, 1.5, 1}, {1.5, 1, 1.5, 2}, {1.5, 2, 1.5, 3}});
}

TEST(MarchingSquares, SegmentsAreInDataCoordinates) {
  // x runs from 10 down in steps of 2, y from -1 up in steps of 0.5.
  const ContourField f = Field({{0, 1}, {0, 1}}, 10, -2, -1, 0.5);
  ExpectSegments(TraceContour(f, 0.25), {{9.5, -1, 9.5, -0.5}});
}

TEST(MarchingSquares, LevelsAreTracedInTheirOrder) {
  const ContourField f = Field({{0, 1, 2}, {0, 1, 2}});
  const auto all = TraceContours(f, {1.5, 0.5, 9});
  ASSERT_EQ(all.size(), 3u);
  ExpectSegments(all[0], {{1.5, 0, 1.5, 1}});
  ExpectSegments(all[1], {{0.5, 0, 0.5, 1}});
  EXPECT_TRUE(all[2].empty());
}

// Linear interpolation of the field along the lattice edge through (x, y).
double OnEdge(const ContourField &f, double x, double y) {
  const double u = (x - f.X0) / f.Dx, v = (y - f.Y0) / f.Dy;
  const double ru = std::round(u), rv = std::round(v);
  const auto along = [](float a, float b, double t) { return t < 1e-9 ? a : a * (1 - t) + b * t; };
  if (std::fabs(u - ru) < 1e-9 && std::fabs(v - rv) < 1e-9)
    return f.At(static_cast<std::int64_t>(ru), static_cast<std::int64_t>(rv));
  if (std::fabs(u - ru) < 1e-9) { // on a vertical edge
    const auto i = static_cast<std::int64_t>(ru), j = static_cast<std::int64_t>(std::floor(v));
    const double t = v - j;
    return along(f.At(i, j), f.At(i, j + 1), t);
  }
  const auto i = static_cast<std::int64_t>(std::floor(u)), j = static_cast<std::int64_t>(rv);
  return along(f.At(i, j), f.At(i + 1, j), u - i);
}

TEST(MarchingSquares, ContoursOfARandomFieldCloseAndLieAtTheLevel) {
  std::mt19937 random(29);
  std::uniform_real_distribution<float> value(-1, 1);
  for (int trial = 0; trial < 20; ++trial) {
    const int nx = 12, ny = 9;
    std::vector<std::vector<float>> rows(ny, std::vector<float>(nx));
    for (auto &row : rows)
      for (float &v : row)
        v = std::round(value(random) * 4) / 4; // many values exactly at the levels
    const ContourField f = Field(rows, -3, 0.5, 2, 0.25);
    for (double level : {-0.5, 0.0, 0.1, 0.75}) {
      const auto segments = TraceContour(f, level);
      std::map<std::pair<double, double>, int> ends;
      for (const ContourSegment &s : segments) {
        EXPECT_FALSE(s.X0 == s.X1 && s.Y0 == s.Y1);
        EXPECT_NEAR(OnEdge(f, s.X0, s.Y0), level, 1e-6);
        EXPECT_NEAR(OnEdge(f, s.X1, s.Y1), level, 1e-6);
        ++ends[{s.X0, s.Y0}];
        ++ends[{s.X1, s.Y1}];
      }
      // Away from the border a contour never just stops: its ends meet in pairs,
      // unless the level runs through grid points (lines may fork there).
      for (const auto &[at, count] : ends) {
        const bool border =
            std::fabs(at.first - f.X0) < 1e-9 || std::fabs(at.first - f.X(nx - 1)) < 1e-9 ||
            std::fabs(at.second - f.Y0) < 1e-9 || std::fabs(at.second - f.Y(ny - 1)) < 1e-9;
        const double u = (at.first - f.X0) / f.Dx, v = (at.second - f.Y0) / f.Dy;
        const bool gridPoint =
            std::fabs(u - std::round(u)) < 1e-9 && std::fabs(v - std::round(v)) < 1e-9;
        if (!border && !gridPoint) {
          EXPECT_EQ(count, 2) << "trial " << trial << " level " << level << " at " << at.first
                              << ", " << at.second;
        }
      }
    }
  }
}

} // namespace
