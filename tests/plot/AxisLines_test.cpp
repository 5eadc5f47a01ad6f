// The axis lines and tick marks on the recording backend: one set of segments along
// the box's bottom front and right edges (at its lowest height, below the plot) and
// up its front left edge, a tick at every round value, in the colour given. The
// recording backend's transform shows no view: the start view's edges.
#include "plot/Axes.h"

#include "plot/AxisTicks.h"
#include "plot/FrameBox.h"
#include "tests/plot/PlotRecording.h"
#include "tests/plot/PlotTestGrid.h"

#include <cmath>

using namespace psiview;
using render::Primitive;
using render::RecordingEngine;

namespace {

struct AxisCase {
  const char *Name;
  double XMid, YMid, ScaleFactor;
  ColorRGB Color;
};

class AxisLinesTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisLinesTest, AxesAndTicksAlongTheBoxEdges) {
  const AxisCase &tc = GetParam();
  const PlotTestGrid g(-4, 6, 11, -2, 3, 6, [](int ix, int iy) { return 0.2f * ix - 0.1f * iy; });
  PlotView v = g.View(0, 1);
  v.Range.XMid = tc.XMid;
  v.Range.YMid = tc.YMid;
  v.ScaleFactor = tc.ScaleFactor;
  v.ZMin = -1.5;
  v.ZMax = 2.5;
  RecordingEngine rec;
  DrawAxisLines(rec, v, tc.Color);
  ASSERT_TRUE(DrewSoundly(rec));
  const auto lines = rec.Primitives(Primitive::Lines);
  ASSERT_EQ(lines.size(), 1u) << "one lines primitive";
  const auto segments = Segments(rec);
  const AxisTicks xt = ChooseTicks(-4, 6), yt = ChooseTicks(-2, 3);
  const FrameBox box = MakeFrameBox(v);
  const AxisTicks zt = ChooseTicks(box.ZLo / tc.ScaleFactor, box.ZHi / tc.ScaleFactor);
  ASSERT_EQ(segments.size(), 3 + xt.Values.size() + yt.Values.size() + zt.Values.size());
  const double x0 = -4 - tc.XMid, x1 = 6 - tc.XMid, y0 = -2 - tc.YMid, y1 = 3 - tc.YMid;
  const double tick = 0.025 * std::max({x1 - x0, y1 - y0, (box.ZHi - box.ZLo) * 0.5});
  for (const auto &[from, to] : segments) {
    EXPECT_EQ(from.R, tc.Color.R);
    EXPECT_EQ(to.G, tc.Color.G);
    EXPECT_EQ(to.B, tc.Color.B);
  }
  std::size_t i = 0;
  auto near = [](const ScenePoint &p, double x, double y, double z) {
    return std::fabs(p.X - x) < 1e-5 && std::fabs(p.Y - y) < 1e-5 && std::fabs(p.Z - z) < 1e-5;
  };
  const double z0 = box.ZLo;
  ASSERT_LT(z0, 0.0);
  // x: the front edge, ticks pointing away from the box in -y.
  EXPECT_TRUE(near(segments[i].first, x0, y0, z0) && near(segments[i].second, x1, y0, z0));
  for (double t : xt.Values) {
    ++i;
    EXPECT_TRUE(near(segments[i].first, t - tc.XMid, y0, z0)) << tc.Name << " x tick " << t;
    EXPECT_TRUE(near(segments[i].second, t - tc.XMid, y0 - tick, z0)) << tc.Name;
  }
  // y: the right edge, ticks in +x.
  ++i;
  EXPECT_TRUE(near(segments[i].first, x1, y0, z0) && near(segments[i].second, x1, y1, z0));
  for (double t : yt.Values) {
    ++i;
    EXPECT_TRUE(near(segments[i].first, x1, t - tc.YMid, z0)) << tc.Name << " y tick " << t;
    EXPECT_TRUE(near(segments[i].second, x1 + tick, t - tc.YMid, z0)) << tc.Name;
  }
  // The quantity: up the front left edge, its ticks at value times the scale.
  ++i;
  EXPECT_TRUE(near(segments[i].first, x0, y0, box.ZLo) &&
              near(segments[i].second, x0, y0, box.ZHi));
  const double d = tick * std::sqrt(0.5);
  for (double t : zt.Values) {
    ++i;
    EXPECT_TRUE(near(segments[i].first, x0, y0, t * tc.ScaleFactor)) << tc.Name << " z " << t;
    EXPECT_TRUE(near(segments[i].second, x0 - d, y0 - d, t * tc.ScaleFactor)) << tc.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, AxisLinesTest,
    ::testing::Values(AxisCase{"centred", 1, 0.5, 2, {255, 255, 255}},
                      AxisCase{"off centre, light theme", 3.5, -1, 0.5, {0, 0, 0}}));

} // namespace
