// The cut's plot: samples where their numbers say, the line broken at missing
// values, the nearest sample under the pointer.
#include "cuts/CutPlotLayout.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace psiview;

namespace {

// Only the two arrays are filled; the other fields keep their defaults.
CutProfile Cut(std::vector<double> x, std::vector<double> v) {
  CutProfile cut;
  cut.Coordinate = std::move(x);
  cut.Value = std::move(v);
  return cut;
}

const double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(CutPlotLayout, PlacesSamplesByTheirNumbersAndBreaksAtGaps) {
  const CutProfile cut = Cut({0, 1, 2, 3, 4, 5}, {1, 3, kNan, 2, kNan, 5});
  // After width and height come the left, top, right and bottom margins: 600 - 20 = 580 and 400 -
  // 50 = 350, which leaves 350 - 30 = 320 pixels of height.
  const CutPlotLayout plot(cut, 600, 400, 70, 30, 20, 50);
  EXPECT_EQ(plot.Left(), 70);
  EXPECT_EQ(plot.Right(), 580);
  EXPECT_EQ(plot.Bottom(), 350);
  // The values 1..5 are widened by a twentieth of their span, 0.2, at each end.
  EXPECT_DOUBLE_EQ(plot.VFrom(), 1 - 0.2);
  EXPECT_DOUBLE_EQ(plot.VTo(), 5 + 0.2);
  const auto runs = plot.Runs();
  // A lone sample between gaps is kept as a run of one, so it can still be drawn.
  ASSERT_EQ(runs.size(), 3u);
  ASSERT_EQ(runs[0].size(), 2u);
  EXPECT_EQ(runs[1].size(), 1u);
  EXPECT_EQ(runs[2].size(), 1u);
  EXPECT_DOUBLE_EQ(runs[0][0].X, 70);
  EXPECT_DOUBLE_EQ(runs[2][0].X, 580);
  EXPECT_DOUBLE_EQ(runs[0][1].Y, 350 - (3 - 0.8) / 4.4 * 320);
  EXPECT_LT(runs[2][0].Y, runs[0][0].Y); // larger values higher up
}

TEST(CutPlotLayout, NearestSampleSkipsMissingValues) {
  const CutProfile cut = Cut({0, 1, 2, 3}, {1, kNan, 2, 3});
  const CutPlotLayout plot(cut, 400, 300, 100, 0, 0, 0); // x 0..3 over pixels 100..400
  EXPECT_EQ(plot.NearestSample(90), 0);
  // Pixel 190 is 90 from x = 0 at 100 and 110 from x = 2 at 300.
  EXPECT_EQ(plot.NearestSample(190), 0); // x = 1 has no value; 0 is nearer than 2
  EXPECT_EQ(plot.NearestSample(260), 2);
  EXPECT_EQ(plot.NearestSample(1000), 3);
  // With no value at all there is no sample to name, and the axis falls back to 0..1.
  const CutProfile empty = Cut({0, 1}, {kNan, kNan});
  const CutPlotLayout none(empty, 400, 300, 0, 0, 0, 0);
  EXPECT_EQ(none.NearestSample(10), -1);
  EXPECT_TRUE(none.Runs().empty());
  EXPECT_EQ(none.VFrom(), 0);
  EXPECT_EQ(none.VTo(), 1);
}

// A span of 0 would leave nothing to divide by, so the range reaches 1 to each side.
TEST(CutPlotLayout, AConstantProfileGetsARangeAroundIt) {
  const CutProfile cut = Cut({-1, 1}, {2.5, 2.5});
  const CutPlotLayout plot(cut, 200, 200, 0, 0, 0, 0);
  EXPECT_EQ(plot.VFrom(), 1.5);
  EXPECT_EQ(plot.VTo(), 3.5);
  EXPECT_DOUBLE_EQ(plot.PixelY(2.5), 100);
}

} // namespace
