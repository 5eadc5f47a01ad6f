// The immediate-mode plot as GL sees it in feedback mode: lattices, strips, the
// frame box and the degenerate cases.
#include "plot/PlotRenderer.h"

#include "colormap/Palettes.h"
#include "grid/MissingValue.h"
#include "tests/plot/PlotGlFixture.h"
#include "tests/plot/PlotTestGrid.h"

#include <algorithm>
#include <set>
#include <utility>

using namespace psiview;

namespace {

using IndexPair = std::pair<int, int>;

class PlotRendererTest : public PlotGlTest {};

// A 7 x 7 grid on 0..6 with the window 0..4 x 0..4: the lattice of Step 2.
PlotTestGrid LatticeGrid() {
  return PlotTestGrid(0, 6, 7, 0, 6, 7, [](int ix, int iy) { return 0.5f * ix - 0.25f * iy; });
}

PlotView LatticeView(const PlotTestGrid &g, std::int16_t kind) {
  PlotView v = g.View(kind, 2);
  v.Range.Index = {0, 4, 0, 4};
  return v;
}

const std::vector<IndexPair> kEvenLattice = {{0, 0}, {2, 0}, {4, 0}, {0, 2}, {2, 2},
                                             {4, 2}, {0, 4}, {2, 4}, {4, 4}};

TEST_F(PlotRendererTest, PointsWalkTheStepLatticeRowByRow) {
  const PlotTestGrid g = LatticeGrid();
  PlotView v = LatticeView(g, 0);
  v.ShowPsi2 = true;
  v.ScaleFactor = 2;
  const FeedbackCapture c = CaptureFeedback([&] { DrawPoints(v); });
  ASSERT_TRUE(c.Ok);
  const std::vector<ScenePoint> points = Vertices(c, FeedbackKind::Point);
  ASSERT_EQ(points.size(), kEvenLattice.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto [ix, iy] = kEvenLattice[i];
    const float value = 0.5f * ix - 0.25f * iy;
    EXPECT_NEAR(points[i].X, ix, 1e-4);
    EXPECT_NEAR(points[i].Y, iy, 1e-4);
    EXPECT_NEAR(points[i].Z, value * value * 2.0, 1e-3) << "Psi^2 times the scale";
    EXPECT_EQ(points[i].R, ix);
    EXPECT_EQ(points[i].G, iy);
    EXPECT_EQ(points[i].B, 200);
  }
  EXPECT_EQ(c.Count(FeedbackKind::Line) + c.Count(FeedbackKind::LineReset), 0u);
}

TEST_F(PlotRendererTest, LinesAreOneStripPerLatticeRow) {
  const PlotTestGrid g = LatticeGrid();
  const FeedbackCapture c = CaptureFeedback([&] { DrawLines(LatticeView(g, 1)); });
  ASSERT_TRUE(c.Ok);
  const auto strips = LineStrips(c);
  ASSERT_EQ(strips.size(), 3u);
  for (std::size_t s = 0; s < strips.size(); ++s) {
    ASSERT_EQ(strips[s].size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      const ScenePoint &p = strips[s][k];
      EXPECT_NEAR(p.X, 2.0 * k, 1e-4);
      EXPECT_NEAR(p.Y, 2.0 * s, 1e-4) << "lines run along x only";
      EXPECT_NEAR(p.Z, 0.5 * p.X - 0.25 * p.Y, 1e-4);
      EXPECT_EQ(p.R, static_cast<int>(2 * k));
      EXPECT_EQ(p.G, static_cast<int>(2 * s));
    }
  }
}

TEST_F(PlotRendererTest, ImpulsesRiseFromZeroInThePaletteColourOfZero) {
  const PlotTestGrid g = LatticeGrid();
  PlotView v = LatticeView(g, 3);
  v.ZMin = 2;
  v.ZMax = 6;
  v.PaletteKind = 0;
  const ColorRGB foot = PaletteColor(0, 0.0, 6, 2);
  const FeedbackCapture c = CaptureFeedback([&] { DrawImpulses(v); });
  ASSERT_TRUE(c.Ok);
  const auto segments = Segments(c);
  ASSERT_EQ(segments.size(), kEvenLattice.size());
  std::set<IndexPair> seen;
  for (const auto &[bottom, top] : segments) {
    EXPECT_NEAR(bottom.X, top.X, 1e-6);
    EXPECT_NEAR(bottom.Y, top.Y, 1e-6);
    EXPECT_NEAR(bottom.Z, 0.0, 1e-4);
    EXPECT_EQ(bottom.R, foot.R);
    EXPECT_EQ(bottom.G, foot.G);
    EXPECT_EQ(bottom.B, foot.B);
    EXPECT_NEAR(top.Z, 0.5 * top.X - 0.25 * top.Y, 1e-4);
    EXPECT_EQ(top.R, Index(top.X));
    EXPECT_EQ(top.G, Index(top.Y));
    seen.insert({Index(top.X), Index(top.Y)});
  }
  EXPECT_EQ(seen, std::set<IndexPair>(kEvenLattice.begin(), kEvenLattice.end()));
}

// The lattice rows (min y) and columns the surface's triangles touch, and each
// strip's upper row.
struct SurfaceCover {
  std::set<int> StripRows, UpperRows, Columns;
};

SurfaceCover CoverOf(const FeedbackCapture &c, double dy) {
  SurfaceCover cover;
  for (const FeedbackItem *item : c.OfKind(FeedbackKind::Polygon)) {
    std::set<int> rows;
    for (const FeedbackVertex &v : item->Vertices) {
      const ObjectPoint p = c.Unproject(v);
      rows.insert(static_cast<int>(std::lround(p.Y / dy)));
      cover.Columns.insert(static_cast<int>(std::lround(p.X)));
    }
    cover.StripRows.insert(*rows.begin());
    cover.UpperRows.insert(*rows.rbegin());
  }
  return cover;
}

struct StripCase {
  int Ny;
  std::set<int> Starts, Uppers;
};

class SurfaceStripTest : public PlotGlTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(SurfaceStripTest, StripsStartBelowIyToAndMayReachBeyondIt) {
  const StripCase &tc = GetParam();
  // x: 10 columns on 0..9; y: rows 0.5 apart.
  const PlotTestGrid g(0, 9, 10, 0, 0.5 * (tc.Ny - 1), tc.Ny);
  PlotView v = g.View(2, 3);
  v.Range.Index = {0, 9, 0, 10};
  const FeedbackCapture c = CaptureFeedback([&] { DrawSurface(v); });
  ASSERT_TRUE(c.Ok);
  const SurfaceCover cover = CoverOf(c, 0.5);
  EXPECT_EQ(cover.StripRows, tc.Starts);
  EXPECT_EQ(cover.UpperRows, tc.Uppers);
  // Column 9 has no right neighbour 9 + 3 in the grid: left out.
  EXPECT_EQ(cover.Columns, (std::set<int>{0, 3, 6}));
}

INSTANTIATE_TEST_SUITE_P(RowCounts, SurfaceStripTest,
                         ::testing::Values(StripCase{13, {0, 3, 6, 9}, {3, 6, 9, 12}},
                                           StripCase{12, {0, 3, 6}, {3, 6, 9}}));

TEST_F(PlotRendererTest, WholeGridSurfaceLeavesOutTheLastColumn) {
  const PlotTestGrid g(0, 5, 6, 0, 4, 5);
  const FeedbackCapture c = CaptureFeedback([&] { DrawSurface(g.View(2, 1)); });
  ASSERT_TRUE(c.Ok);
  const SurfaceCover cover = CoverOf(c, 1.0);
  EXPECT_EQ(cover.Columns, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(cover.StripRows, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(*cover.UpperRows.rbegin(), 4);
  // Four strips of five vertex pairs: four quads, two triangles each.
  EXPECT_EQ(c.Count(FeedbackKind::Polygon), 4u * 4u * 2u);
}

TEST_F(PlotRendererTest, SurfaceVerticesCarryTheirCellsColours) {
  const PlotTestGrid g(0, 3, 4, 0, 3, 4);
  const FeedbackCapture c = CaptureFeedback([&] { DrawSurface(g.View(2, 1)); });
  ASSERT_TRUE(c.Ok);
  const std::vector<ScenePoint> points = Vertices(c, FeedbackKind::Polygon);
  ASSERT_FALSE(points.empty());
  for (const ScenePoint &p : points) {
    EXPECT_EQ(p.R, Index(p.X));
    EXPECT_EQ(p.G, Index(p.Y));
  }
}

TEST_F(PlotRendererTest, SurfaceNormalIsTheUnitNormalTowardsTheNeighbours) {
  // z = x on a grid with steps 1 in x and 2 in y: the plane's normal (-1, 0, 1)/sqrt 2.
  const PlotTestGrid g(0, 4, 5, 0, 8, 5, [](int ix, int) { return static_cast<float>(ix); });
  glNormal3f(0, 0, 1);
  DrawSurface(g.View(2, 1));
  GLfloat n[4] = {0, 0, 0, 0};
  glGetFloatv(GL_CURRENT_NORMAL, n);
  EXPECT_NEAR(n[0], -std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(n[1], 0.0, 1e-6);
  EXPECT_NEAR(n[2], std::sqrt(0.5), 1e-6);
}

struct BoxCase {
  double ZMin, ZMax, Lo, Hi;
};

class FrameBoxTest : public PlotGlTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(FrameBoxTest, WallsAlwaysIncludeHeightZero) {
  const BoxCase &tc = GetParam();
  const PlotTestGrid g(-4, 6, 11, -2, 2, 5);
  PlotView v = g.View(0, 1);
  v.Range.XFrom = -3;
  v.Range.XTo = 5;
  v.Range.XMid = 1;
  v.ZMin = tc.ZMin;
  v.ZMax = tc.ZMax;
  const FeedbackCapture c = CaptureFeedback([&] { DrawFrameBox(v); });
  ASSERT_TRUE(c.Ok);
  const auto strips = BoxStrips(c);
  ASSERT_EQ(strips.size(), 3u);
  double lo = 1e9, hi = -1e9;
  for (const auto &strip : strips) {
    ASSERT_EQ(strip.size(), 5u);
    EXPECT_NEAR(strip.front().X, strip.back().X, 1e-9) << "each strip closes";
    EXPECT_NEAR(strip.front().Z, strip.back().Z, 1e-9);
    for (const ScenePoint &p : strip) {
      lo = std::min(lo, p.Z);
      hi = std::max(hi, p.Z);
      EXPECT_EQ(p.R, 255);
      EXPECT_EQ(p.G, 255);
      EXPECT_EQ(p.B, 255);
      EXPECT_NEAR(std::fabs(p.X), 4.0, 1e-4) << "effective range minus the centre";
      EXPECT_NEAR(std::fabs(p.Y), 2.0, 1e-4);
    }
  }
  for (const ScenePoint &p : strips[0])
    EXPECT_NEAR(p.Z, 0.0, 1e-4) << "base rectangle at height 0";
  for (const ScenePoint &p : strips[1])
    EXPECT_NEAR(p.X, -4.0, 1e-4) << "wall at x = x0";
  for (const ScenePoint &p : strips[2])
    EXPECT_NEAR(p.Y, 2.0, 1e-4) << "wall at y = y1";
  EXPECT_NEAR(lo, tc.Lo, 1e-4);
  EXPECT_NEAR(hi, tc.Hi, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Extremes, FrameBoxTest,
                         ::testing::Values(BoxCase{2, 6, 0, 6}, BoxCase{-6, -2, -6, 0},
                                           BoxCase{-6, 2.4, -6, 2.4}, BoxCase{0, 0, 0, 0}));

struct MissingCase {
  const char *Name;
  bool Grid, Cells, Allocated;
};

class NoDataTest : public PlotGlTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(NoDataTest, DrawsNothingAtAllNotEvenTheBox) {
  const MissingCase &tc = GetParam();
  const PlotTestGrid g(0, 4, 5, 0, 4, 5);
  const CellArray unallocated;
  for (std::int16_t kind = 0; kind <= 3; ++kind) {
    PlotView v = g.View(kind, 1);
    v.Grid = tc.Grid ? v.Grid : nullptr;
    v.Cells = tc.Cells ? (tc.Allocated ? v.Cells : &unallocated) : nullptr;
    const FeedbackCapture c = CaptureFeedback([&] { DrawScene(v); });
    ASSERT_TRUE(c.Ok);
    EXPECT_TRUE(c.Items.empty()) << tc.Name << ", kind " << kind;
  }
}

INSTANTIATE_TEST_SUITE_P(Missing, NoDataTest,
                         ::testing::Values(MissingCase{"no grid", false, true, true},
                                           MissingCase{"no cells", true, false, true},
                                           MissingCase{"cells not allocated", true, true, false},
                                           MissingCase{"neither", false, false, false}));

TEST_F(PlotRendererTest, SceneDrawsTheKindThenTheBox) {
  const PlotTestGrid g(0, 4, 5, 0, 4, 5);
  const std::vector<std::pair<std::int16_t, FeedbackKind>> kinds = {{0, FeedbackKind::Point},
                                                                    {2, FeedbackKind::Polygon}};
  for (const auto &[kind, primitive] : kinds) {
    const std::int16_t plotKind = kind; // clang before 16 captures no structured binding
    const FeedbackCapture c = CaptureFeedback([&] { DrawScene(g.View(plotKind, 1)); });
    ASSERT_TRUE(c.Ok);
    EXPECT_GT(c.Count(primitive), 0u) << "kind " << kind;
    EXPECT_EQ(Segments(c).size(), 12u) << "only the box draws lines";
    EXPECT_TRUE(c.Items.back().Kind == FeedbackKind::Line ||
                c.Items.back().Kind == FeedbackKind::LineReset)
        << "the box comes last";
  }
  // Lines and impulses: the plot's segments come first, then the box's twelve.
  for (std::int16_t kind : {1, 3}) {
    const FeedbackCapture c = CaptureFeedback([&] { DrawScene(g.View(kind, 1)); });
    const auto segments = Segments(c);
    ASSERT_EQ(segments.size(), (kind == 1 ? 5u * 4u : 25u) + 12u) << "kind " << kind;
    for (std::size_t i = segments.size() - 12; i < segments.size(); ++i)
      EXPECT_EQ(segments[i].first.R + segments[i].first.G + segments[i].first.B, 3 * 255);
  }
}

TEST_F(PlotRendererTest, EmptyIndexWindowStillDrawsTheBox) {
  const PlotTestGrid g(0, 4, 5, 0, 4, 5);
  for (std::int16_t kind = 0; kind <= 3; ++kind) {
    PlotView v = g.View(kind, 1);
    v.Range.Index = {3, 2, 0, 4};
    const FeedbackCapture c = CaptureFeedback([&] { DrawScene(v); });
    EXPECT_EQ(c.Count(FeedbackKind::Point) + c.Count(FeedbackKind::Polygon), 0u);
    EXPECT_EQ(Segments(c).size(), 12u) << "kind " << kind;
  }
}

struct WindowCase {
  const char *Name;
  IndexWindow Window;
  std::int32_t Step;
  std::set<IndexPair> Expected;
};

class ClippedWindowTest : public PlotGlTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ClippedWindowTest, NeverLeavesTheArray) {
  const WindowCase &tc = GetParam();
  const PlotTestGrid g(0, 4, 5, 0, 4, 5);
  PlotView v = g.View(0, tc.Step);
  v.Range.Index = tc.Window;
  const FeedbackCapture c = CaptureFeedback([&] { DrawPoints(v); });
  std::set<IndexPair> drawn;
  for (const ScenePoint &p : Vertices(c, FeedbackKind::Point))
    drawn.insert({Index(p.X), Index(p.Y)});
  EXPECT_EQ(drawn, tc.Expected) << tc.Name;
  // The surface stays inside too.
  v.PlotKind = 2;
  const FeedbackCapture s = CaptureFeedback([&] { DrawSurface(v); });
  for (const ScenePoint &p : Vertices(s, FeedbackKind::Polygon)) {
    EXPECT_GE(p.X, -1e-4);
    EXPECT_LE(p.X, 4 + 1e-4);
    EXPECT_GE(p.Y, -1e-4);
    EXPECT_LE(p.Y, 4 + 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ClippedWindowTest,
    ::testing::Values(WindowCase{"beyond both ends, phase kept",
                                 {-3, 100, -3, 100},
                                 2,
                                 {{1, 1}, {3, 1}, {1, 3}, {3, 3}}},
                      WindowCase{"step 0 taken as 1", {3, 4, 4, 4}, 0, {{3, 4}, {4, 4}}},
                      WindowCase{"negative step taken as 1", {0, 1, 0, 0}, -5, {{0, 0}, {1, 0}}},
                      WindowCase{"step beyond the grid", {1, 4, 2, 4}, 2147483647, {{1, 2}}},
                      WindowCase{"wholly outside", {7, 9, 0, 4}, 1, {}}));

// A 6 x 5 grid on 0..5 x 0..4 with two points without a value.
const std::set<IndexPair> kHoles = {{2, 1}, {4, 3}};

PlotTestGrid HoledGrid() {
  return PlotTestGrid(0, 5, 6, 0, 4, 5, [](int ix, int iy) {
    return kHoles.count({ix, iy}) ? kMissingValue : 0.5f * ix - 0.25f * iy;
  });
}

// Every point emitted, as grid indices.
std::set<IndexPair> IndicesOf(const std::vector<ScenePoint> &points) {
  std::set<IndexPair> out;
  for (const ScenePoint &p : points) {
    EXPECT_TRUE(std::isfinite(p.Z));
    out.insert({static_cast<int>(std::lround(p.X)), static_cast<int>(std::lround(p.Y))});
  }
  return out;
}

std::set<IndexPair> GridWithoutHoles() {
  std::set<IndexPair> all;
  for (int ix = 0; ix < 6; ++ix)
    for (int iy = 0; iy < 5; ++iy)
      if (!kHoles.count({ix, iy}))
        all.insert({ix, iy});
  return all;
}

TEST_F(PlotRendererTest, MissingPointsAreNeitherPointsNorImpulses) {
  const PlotTestGrid g = HoledGrid();
  const FeedbackCapture points = CaptureFeedback([&] { DrawPoints(g.View(0)); });
  ASSERT_TRUE(points.Ok);
  EXPECT_EQ(IndicesOf(Vertices(points, FeedbackKind::Point)), GridWithoutHoles());
  EXPECT_EQ(points.Count(FeedbackKind::Point), GridWithoutHoles().size());

  const FeedbackCapture impulses = CaptureFeedback([&] { DrawImpulses(g.View(3)); });
  ASSERT_TRUE(impulses.Ok);
  std::vector<ScenePoint> tops;
  for (const auto &[bottom, top] : Segments(impulses))
    tops.push_back(top);
  EXPECT_EQ(tops.size(), GridWithoutHoles().size());
  EXPECT_EQ(IndicesOf(tops), GridWithoutHoles());
}

TEST_F(PlotRendererTest, LineStripsBreakAtMissingPoints) {
  const PlotTestGrid g = HoledGrid();
  const FeedbackCapture c = CaptureFeedback([&] { DrawLines(g.View(1)); });
  ASSERT_TRUE(c.Ok);
  // Segments join neighbours in x only, never across a hole: rows 0, 2, 4 have 5,
  // row 1 keeps 0-1 and 3-4-5, row 3 keeps 0-1-2-3 (5 stands alone: no segment).
  std::set<std::pair<IndexPair, IndexPair>> segments;
  for (const auto &[from, to] : Segments(c)) {
    EXPECT_EQ(Index(to.X) - Index(from.X), 1);
    EXPECT_EQ(Index(to.Y), Index(from.Y));
    segments.insert({{Index(from.X), Index(from.Y)}, {Index(to.X), Index(to.Y)}});
  }
  std::set<std::pair<IndexPair, IndexPair>> expected;
  for (int iy = 0; iy < 5; ++iy)
    for (int ix = 0; ix < 5; ++ix)
      if (!kHoles.count({ix, iy}) && !kHoles.count({ix + 1, iy}))
        expected.insert({{ix, iy}, {ix + 1, iy}});
  EXPECT_EQ(expected.size(), 21u);
  EXPECT_EQ(segments, expected);
}

TEST_F(PlotRendererTest, NoSurfaceQuadTouchesAMissingPoint) {
  const PlotTestGrid g = HoledGrid();
  const FeedbackCapture c = CaptureFeedback([&] { DrawSurface(g.View(2)); });
  ASSERT_TRUE(c.Ok);
  // Each triangle names its quad by its lowest corner.
  std::multiset<IndexPair> quads;
  for (const FeedbackItem *item : c.OfKind(FeedbackKind::Polygon)) {
    IndexPair corner{99, 99};
    for (const FeedbackVertex &v : item->Vertices) {
      const ObjectPoint p = c.Unproject(v);
      EXPECT_FALSE(kHoles.count({Index(p.X), Index(p.Y)})) << p.X << ", " << p.Y;
      corner = std::min(corner, IndexPair{Index(p.X), Index(p.Y)});
    }
    quads.insert(corner);
  }
  // The surface covers quads 0..3 x 0..3; the hole at (2, 1) takes four of them,
  // the one at (4, 3) the two to its left.
  std::multiset<IndexPair> expected;
  for (int ix = 0; ix < 4; ++ix)
    for (int iy = 0; iy < 4; ++iy) {
      bool touches = false;
      for (int dx = 0; dx < 2; ++dx)
        for (int dy = 0; dy < 2; ++dy)
          touches = touches || kHoles.count({ix + dx, iy + dy}) > 0;
      if (!touches) {
        expected.insert({ix, iy});
        expected.insert({ix, iy});
      }
    }
  EXPECT_EQ(expected.size(), 2u * 10u);
  EXPECT_EQ(quads, expected);
}

struct DegenerateCase {
  const char *Name;
  double Ymin, Ymax;
  int Nx, Ny;
};

class DegenerateGridTest : public PlotGlTest,
                           public ::testing::WithParamInterface<DegenerateCase> {};

TEST_P(DegenerateGridTest, NoNaNReachesGL) {
  const DegenerateCase &tc = GetParam();
  const PlotTestGrid g(0, 4, tc.Nx, tc.Ymin, tc.Ymax, tc.Ny,
                       [](int ix, int iy) { return 0.3f * ix + 0.2f * iy; });
  for (std::int16_t kind = 0; kind <= 3; ++kind) {
    glNormal3f(0, 0, 1);
    const FeedbackCapture c = CaptureFeedback([&] { DrawScene(g.View(kind, 1)); });
    ASSERT_TRUE(c.Ok);
    EXPECT_FALSE(c.Items.empty());
    for (const FeedbackItem &item : c.Items)
      for (const FeedbackVertex &v : item.Vertices)
        EXPECT_TRUE(std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z))
            << tc.Name << ", kind " << kind;
    GLfloat n[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_NORMAL, n);
    EXPECT_TRUE(std::isfinite(n[0]) && std::isfinite(n[1]) && std::isfinite(n[2]))
        << tc.Name << ", kind " << kind;
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, DegenerateGridTest,
                         ::testing::Values(DegenerateCase{"empty y extent", 1, 1, 5, 4},
                                           DegenerateCase{"single row", 0, 4, 5, 1},
                                           DegenerateCase{"single column", 0, 4, 1, 5},
                                           DegenerateCase{"single point", 0, 4, 1, 1}));

TEST_F(PlotRendererTest, SetupLightsEnablesHalfGreyLight3) {
  glDisable(GL_LIGHT3);
  SetupPlotLights();
  EXPECT_TRUE(glIsEnabled(GL_LIGHT3));
  GLfloat diffuse[4] = {0, 0, 0, 0};
  glGetLightfv(GL_LIGHT3, GL_DIFFUSE, diffuse);
  EXPECT_FLOAT_EQ(diffuse[0], 0.5f);
  EXPECT_FLOAT_EQ(diffuse[1], 0.5f);
  EXPECT_FLOAT_EQ(diffuse[2], 0.5f);
  EXPECT_FLOAT_EQ(diffuse[3], 1.0f);
  GLfloat specular[4] = {1, 1, 1, 1};
  glGetLightfv(GL_LIGHT3, GL_SPECULAR, specular);
  EXPECT_FLOAT_EQ(specular[0], 0.0f) << "other parameters keep their defaults";
}

} // namespace
