// Screen geometry of the texts and the read-out: the scene transform's projection
// and its inverse, the grid point picked from a depth patch, the text size for a
// window, the colour bar's labels under their ticks and texts set beside a point.
#include "plot/DisplayWindow.h"
#include "plot/OverlayLayout.h"
#include "plot/PlotKinds.h"
#include "plot/PlotLattice.h"
#include "plot/PointPick.h"
#include "plot/SceneTransform.h"
#include "tests/plot/PlotTestGrid.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace psiview;

namespace {

// glOrtho(-5, 5, -5, 5, -10, 10) over a 100 x 100 viewport: scene (x, y) lands on
// pixel (50 + 10 x, 50 + 10 y), depth (1 - z / 10) / 2... with z towards the viewer.
SceneTransform TopDown() {
  SceneTransform t;
  t.ModelView = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  t.Projection = {0.2, 0, 0, 0, 0, 0.2, 0, 0, 0, 0, -0.1, 0, 0, 0, 0, 1};
  t.Viewport = {0, 0, 100, 100};
  t.Valid = true;
  return t;
}

// glFrustum(-0.1, 0.1, -0.1, 0.1, 0.3, 1000), the eye 10 units above the origin.
SceneTransform Perspective() {
  SceneTransform t;
  const double n = 0.3, f = 1000;
  t.ModelView = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1};
  t.Projection = {
      n / 0.1, 0, 0, 0, 0, n / 0.1, 0, 0, 0, 0, -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n),
      0};
  t.Viewport = {0, 0, 200, 200};
  t.Valid = true;
  return t;
}

// A patch that sees the plane z = height everywhere.
DepthPatch Flat(const SceneTransform &t, int x0, int y0, int size, double height) {
  DepthPatch p{x0, y0, size, size, {}};
  const float depth = static_cast<float>(ProjectToWindow(t, 0, 0, height).Depth);
  p.Depth.assign(static_cast<std::size_t>(size) * size, depth);
  return p;
}

TEST(SceneTransform, ProjectionAndItsInverseAgree) {
  const SceneTransform t = Perspective();
  const WindowPoint centre = ProjectToWindow(t, 0, 0, 0);
  ASSERT_TRUE(centre.Visible);
  EXPECT_NEAR(centre.X, 100, 1e-9);
  EXPECT_NEAR(centre.Y, 100, 1e-9);
  // At distance 10 the half-width is 10 * 0.1 / 0.3: x = 1 lands 30 pixels right.
  EXPECT_NEAR(ProjectToWindow(t, 1, 0, 0).X, 130, 1e-9);
  for (const auto &p : {std::array<double, 3>{1.5, -2, 0.5}, {-3, 0.25, -4}}) {
    const WindowPoint w = ProjectToWindow(t, p[0], p[1], p[2]);
    std::array<double, 3> back{};
    ASSERT_TRUE(UnprojectFromWindow(t, w.X, w.Y, w.Depth, back));
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(back[i], p[i], 1e-6);
  }
  EXPECT_FALSE(ProjectToWindow(t, 0, 0, 11).Visible) << "behind the eye";
  SceneTransform flat = t;
  flat.Projection.fill(0);
  std::array<double, 3> out{};
  EXPECT_FALSE(UnprojectFromWindow(flat, 1, 1, 0.5, out)) << "a singular transform";
}

TEST(PointPick, NearestDrawnPointWithinTheRadius) {
  // x from -4 to 4 and y from -4 to 4 in steps of 1; value 10 * ix + iy.
  const PlotTestGrid grid(-4, 4, 9, -4, 4, 9,
                          [](int ix, int iy) { return static_cast<float>(10 * ix + iy); });
  PlotView view = grid.View(PlotKinds::Points);
  view.ScaleFactor = 0; // a flat plot at height 0
  const SceneTransform t = TopDown();
  // Grid point (6, 3) is at scene (2, -1): pixel (70, 40).
  const GridPick pick = PickGridPoint(view, t, Flat(t, 64, 34, 13, 0), 71, 41.5, 6);
  ASSERT_TRUE(pick.Found);
  EXPECT_EQ(pick.Ix, 6);
  EXPECT_EQ(pick.Iy, 3);
  EXPECT_DOUBLE_EQ(pick.X, 2);
  EXPECT_DOUBLE_EQ(pick.Y, -1);
  EXPECT_DOUBLE_EQ(pick.Value, 63);
  view.ShowPsi2 = true;
  EXPECT_DOUBLE_EQ(PickGridPoint(view, t, Flat(t, 64, 34, 13, 0), 71, 41.5, 6).Value, 63.0 * 63);
  // Half-way between points (5 pixels from each) with a radius of 3: none is near.
  EXPECT_FALSE(PickGridPoint(view, t, Flat(t, 69, 39, 13, 0), 75, 45, 3).Found);
  // Nothing drawn in the patch: no pick, whatever lies under it.
  DepthPatch empty = Flat(t, 64, 34, 13, 0);
  empty.Depth.assign(empty.Depth.size(), 1.0f);
  EXPECT_FALSE(PickGridPoint(view, t, empty, 70, 40, 6).Found);
}

// An off-centre display window: the scene is centred on the window's middle, and the
// pick gives each point back in grid coordinates, x and y each with its own offset.
struct OffCentreWindow {
  double XFrom, XTo, YFrom, YTo; // the grid's extent, and the window's
  int Ix, Iy;                    // the point under the pointer
};

void PrintTo(const OffCentreWindow &c, std::ostream *os) {
  *os << "x " << c.XFrom << ".." << c.XTo << ", y " << c.YFrom << ".." << c.YTo << ", point ("
      << c.Ix << ", " << c.Iy << ")";
}

class PointPickOffCentre : public testing::TestWithParam<OffCentreWindow> {};

TEST_P(PointPickOffCentre, GivesTheGridCoordinatesOfThePointUnderThePointer) {
  const OffCentreWindow &c = GetParam();
  const PlotTestGrid grid(c.XFrom, c.XTo, 11, c.YFrom, c.YTo, 11,
                          [](int ix, int iy) { return static_cast<float>(10 * ix + iy); });
  PlotView view = grid.View(PlotKinds::Points);
  SetDisplayRange(view.Range, grid.Grid, c.XFrom, c.XTo, c.YFrom, c.YTo);
  ASSERT_NE(view.Range.XMid, view.Range.YMid);
  view.ScaleFactor = 0;
  // glOrtho over the window's half-widths: the window fills the 100 x 100 viewport.
  SceneTransform t = TopDown();
  t.Projection[0] = 2.0 / (c.XTo - c.XFrom);
  t.Projection[5] = 2.0 / (c.YTo - c.YFrom);
  const PlotCoordinates at(view);
  const WindowPoint w = ProjectToWindow(t, at.X(c.Ix), at.Y(c.Iy), 0);
  ASSERT_TRUE(w.Visible);
  const auto x0 = static_cast<int>(w.X) - 3, y0 = static_cast<int>(w.Y) - 3;
  const GridPick pick = PickGridPoint(view, t, Flat(t, x0, y0, 7, 0), w.X + 0.4, w.Y - 0.3, 4);
  ASSERT_TRUE(pick.Found);
  EXPECT_EQ(pick.Ix, c.Ix);
  EXPECT_EQ(pick.Iy, c.Iy);
  EXPECT_NEAR(pick.X, c.XFrom + (c.XTo - c.XFrom) * c.Ix / 10, 1e-12 * std::abs(c.XTo));
  EXPECT_NEAR(pick.Y, c.YFrom + (c.YTo - c.YFrom) * c.Iy / 10, 1e-12 * std::abs(c.YFrom));
  EXPECT_DOUBLE_EQ(pick.Value, 10.0 * c.Ix + c.Iy);
}

INSTANTIATE_TEST_SUITE_P(Windows, PointPickOffCentre,
                         testing::Values(OffCentreWindow{0, 1, -1, 0, 7, 2},
                                         OffCentreWindow{-1, 0, 0, 1, 3, 8},
                                         OffCentreWindow{10, 12, 3, 4, 5, 5},
                                         OffCentreWindow{-250, -50, 400, 900, 9, 1}));

TEST(PointPick, OnlyPointsTheLatticeDraws) {
  PlotTestGrid grid(-4, 4, 9, -4, 4, 9);
  PlotView view = grid.View(PlotKinds::Points, 2);
  view.ScaleFactor = 0;
  const SceneTransform t = TopDown();
  // Pointer on (1, 1) at pixel (20, 20), which Step 2 leaves out: the pick is a
  // drawn neighbour.
  GridPick pick = PickGridPoint(view, t, Flat(t, 14, 14, 13, 0), 20.5, 20.5, 15);
  ASSERT_TRUE(pick.Found);
  EXPECT_EQ(pick.Ix % 2, 0);
  EXPECT_EQ(pick.Iy % 2, 0);
  // The surface leaves out the last column: its points are never picked, and
  // beside the last quad the pick is its corner.
  view = grid.View(PlotKinds::Surface);
  view.ScaleFactor = 0;
  pick = PickGridPoint(view, t, Flat(t, 84, 44, 13, 0), 90, 50, 12);
  EXPECT_FALSE(pick.Found && pick.Ix == 8);
  pick = PickGridPoint(view, t, Flat(t, 79, 44, 13, 0), 85, 50, 12);
  ASSERT_TRUE(pick.Found);
  EXPECT_EQ(pick.Ix, 7);
  // A NaN cell has no place on the screen.
  grid.Cells[4][4].Value = std::numeric_limits<float>::quiet_NaN();
  view = grid.View(PlotKinds::Points);
  view.ScaleFactor = 1;
  pick = PickGridPoint(view, t, Flat(t, 44, 44, 13, 1), 50, 50, 6);
  EXPECT_FALSE(pick.Found && pick.Ix == 4 && pick.Iy == 4);
}

TEST(OverlayLayout, TextSizeFollowsTheSmallerRatio) {
  EXPECT_EQ(OverlayTextSize(673, 470), 14);
  EXPECT_EQ(OverlayTextSize(1920, 1061), 32);
  EXPECT_EQ(OverlayTextSize(1346, 470), 14) << "wider alone does not grow it";
  EXPECT_EQ(OverlayTextSize(400, 900), 9) << "not below 9";
  EXPECT_EQ(OverlayTextSize(0, 0), 14);
  // The user's factor on top, within 0.5..4, never below 6 px.
  EXPECT_EQ(OverlayTextSize(673, 470, 1.0), 14);
  EXPECT_EQ(OverlayTextSize(673, 470, 1.5), 21);
  EXPECT_EQ(OverlayTextSize(1920, 1061, 2.0), 64);
  EXPECT_EQ(OverlayTextSize(673, 470, 9.0), 56);
  EXPECT_EQ(OverlayTextSize(400, 900, 0.1), 6) << "9 px halved, then at least 6";
  EXPECT_EQ(OverlayTextSize(673, 470, std::nan("")), 14);
}

TEST(OverlayLayout, LabelsCentredUnderTicksAndKeptInside) {
  const TextExtent e{72, 12, 4};
  const std::array<double, 3> ticks = {437.45, 538.4, 639.35};
  const auto labels =
      CentreUnderTicks({"-3.92e-01", "0.00e+00", "3.92e-01"},
                       {e, TextExtent{64, 12, 4}, TextExtent{64, 12, 4}}, ticks, 20.4, 673);
  EXPECT_NEAR(labels[0].X + 36, ticks[0], 0.5);
  EXPECT_NEAR(labels[1].X + 32, ticks[1], 0.5);
  EXPECT_NEAR(labels[2].X + 32, ticks[2], 0.5);
  for (const PlacedText &l : labels) {
    EXPECT_LE(l.Box.Y1, 20.4) << "below the tick ends";
    EXPECT_GE(l.Box.Y0, 0);
    EXPECT_LE(l.X, l.Box.X0 + 2 + 1e-9);
  }
  // Too wide for the room at the right edge: pushed in, still inside.
  const auto pushed = CentreUnderTicks({"a", "b", "-3.92e-01"}, {e, e, e}, ticks, 20.4, 673);
  EXPECT_LE(pushed[2].Box.X1, 673);
  EXPECT_LT(pushed[2].X + 36, ticks[2]);
}

TEST(OverlayLayout, TextBesideAPointLiesAwayFromItAndClear) {
  const TextExtent e{24, 12, 4};
  for (const auto &[ux, uy] : {std::pair{1.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {0.7, -0.7}}) {
    const PlacedText t = PlaceBeside("0.5", e, 100, 100, ux, uy, 2);
    EXPECT_FALSE(t.Box.X0 < 100 && 100 < t.Box.X1 && t.Box.Y0 < 100 && 100 < t.Box.Y1)
        << "the anchor is not covered";
    EXPECT_GT((t.Box.CentreX() - 100) * ux + ((t.Box.Y0 + t.Box.Y1) / 2 - 100) * uy, 0);
  }
  const PlacedText below = PlaceBeside("0.5", e, 100, 100, 0, 0, 2);
  EXPECT_LT(below.Box.Y1, 100) << "no direction: below";
  const PixelRect a{0, 0, 10, 10}, b{5, 5, 15, 15}, c{10, 0, 20, 10};
  EXPECT_TRUE(a.Overlaps(b));
  EXPECT_FALSE(a.Overlaps(c)) << "touching is not overlapping";
  EXPECT_TRUE(FitsClear(c, {a}, 100, 100));
  EXPECT_FALSE(FitsClear(b, {a}, 100, 100));
  EXPECT_FALSE(FitsClear({95, 0, 105, 10}, {}, 100, 100)) << "outside the window";
}

} // namespace

namespace {

// A pick that the vertices alone could not give: inside a surface quad far from
// its corners, on a line segment between its points, and the grid's own
// coordinates of a window away from the origin.
struct InsideCase {
  const char *Name;
  std::int16_t Kind;
  double Px, Py, Radius;
  bool Found;
  std::int64_t Ix, Iy;
};

class PickInside : public testing::TestWithParam<InsideCase> {};

TEST_P(PickInside, NamesTheNearestPointOfWhatIsDrawn) {
  const InsideCase &c = GetParam();
  const PlotTestGrid grid(-4, 4, 9, -4, 4, 9);
  PlotView view = grid.View(c.Kind);
  view.ScaleFactor = 0;
  const SceneTransform t = TopDown();
  // Grid point (6, 3) is at pixel (70, 40); its neighbours 10 pixels away.
  const int x0 = static_cast<int>(c.Px) - 6, y0 = static_cast<int>(c.Py) - 6;
  DepthPatch patch = Flat(t, x0, y0, 13, 0);
  if (c.Kind == PlotKinds::Lines) {
    // Only the row's line is drawn: pixels of the row y = -1 (pixel row 40).
    for (int row = 0; row < 13; ++row)
      for (int col = 0; col < 13; ++col)
        if (y0 + row != 40)
          patch.Depth[static_cast<std::size_t>(row) * 13 + col] = 1.0f;
  }
  const GridPick pick = PickGridPoint(view, t, patch, c.Px, c.Py, c.Radius);
  ASSERT_EQ(pick.Found, c.Found) << c.Name;
  if (!c.Found)
    return;
  EXPECT_EQ(pick.Ix, c.Ix) << c.Name;
  EXPECT_EQ(pick.Iy, c.Iy) << c.Name;
  EXPECT_DOUBLE_EQ(pick.X, -4.0 + c.Ix) << c.Name;
  EXPECT_DOUBLE_EQ(pick.Y, -4.0 + c.Iy) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, PickInside,
    testing::Values(
        // 6.2 pixels from every corner of the quad, nearest (6, 3).
        InsideCase{"surface quad", PlotKinds::Surface, 74.4, 44.4, 3, true, 6, 3},
        InsideCase{"surface quad, far corner", PlotKinds::Surface, 75.6, 45.6, 3, true, 7, 4},
        // 4.5 pixels along the row's segment from (6, 3), 5.5 from (7, 3).
        InsideCase{"line segment", PlotKinds::Lines, 74.5, 40.5, 3, true, 6, 3},
        InsideCase{"line segment, other end", PlotKinds::Lines, 75.6, 40.5, 3, true, 7, 3},
        // Points are single pixels: 4.5 pixels off none is within 3.
        InsideCase{"between points", PlotKinds::Points, 74.5, 44.5, 3, false, 0, 0}),
    [](const testing::TestParamInfo<InsideCase> &info) {
      std::string name = info.param.Name;
      for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
          ch = '_';
      return name;
    });

// In a fitted view the scene is scaled and centred on the display window; the pick
// gives the grid's own coordinates, not the scene's.
TEST(PointPick, GridCoordinatesOfAScaledOffCentreView) {
  const PlotTestGrid grid(1000, 1000.008, 9, -1, -0.992, 9);
  PlotView view = grid.View(PlotKinds::Surface);
  view.ScaleFactor = 0;
  view.Range.XMid = 1000.004;
  view.Range.YMid = -0.996;
  view.SceneX = view.SceneY = 1000; // 0.001 grid units a scene unit: 10 pixels
  const SceneTransform t = TopDown();
  // Point (6, 3): scene (2, -1), pixel (70, 40).
  const GridPick pick = PickGridPoint(view, t, Flat(t, 65, 35, 13, 0), 71, 41, 3);
  ASSERT_TRUE(pick.Found);
  EXPECT_EQ(pick.Ix, 6);
  EXPECT_EQ(pick.Iy, 3);
  EXPECT_DOUBLE_EQ(pick.X, 1000 + 0.001 * 6);
  EXPECT_DOUBLE_EQ(pick.Y, -1 + 0.001 * 3);
}

} // namespace
