// The immediate-mode plot as the recording backend keeps it: lattices, strips, the
// frame box and the degenerate cases, with no display.
#include "plot/PlotRenderer.h"

#include "colormap/Palettes.h"
#include "grid/MissingValue.h"
#include "tests/plot/PlotRecording.h"
#include "tests/plot/PlotTestGrid.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

using namespace psiview;
using render::Primitive;
using render::RecordingEngine;

namespace {

using IndexPair = std::pair<int, int>;

// What draw sends to a fresh recording engine, checked for sound use.
RecordingEngine Record(const std::function<void(render::Engine &)> &draw) {
  // The recording starts from the engine's default state. The soundness check is non-fatal, so on
  // failure the recording still goes back to the caller, whose own expectations run as well.
  RecordingEngine rec;
  draw(rec);
  EXPECT_TRUE(DrewSoundly(rec));
  return rec;
}

// A 7 x 7 grid on 0..6 with the window 0..4 x 0..4: the lattice of Step 2.
PlotTestGrid LatticeGrid() {
  // Spacing 1 from origin 0 makes scene x and y equal to the grid indices, which the tests compare
  // directly. The values are multiples of 0.25 and so exact in float: (4, 2) holds 2 - 0.5 = 1.5.
  return PlotTestGrid(0, 6, 7, 0, 6, 7, [](int ix, int iy) { return 0.5f * ix - 0.25f * iy; });
}

PlotView LatticeView(const PlotTestGrid &g, std::int16_t kind) {
  PlotView v = g.View(kind, 2);
  // Index is {first x, last x, first y, last y} with both ends included: Step 2 visits 0, 2 and 4
  // on each axis and leaves out grid point 6, which lies beyond the window.
  v.Range.Index = {0, 4, 0, 4};
  return v;
}

// Listed with x running fastest. The points test compares this order entry by entry, so reordering
// the list breaks it; the impulse test uses it as a set.
const std::vector<IndexPair> kEvenLattice = {{0, 0}, {2, 0}, {4, 0}, {0, 2}, {2, 2},
                                             {4, 2}, {0, 4}, {2, 4}, {4, 4}};

TEST(PlotRenderer, PointsWalkTheStepLatticeRowByRow) {
  const PlotTestGrid g = LatticeGrid();
  PlotView v = LatticeView(g, 0);
  v.ShowPsi2 = true;
  // With Psi^2 on, the square is taken before the scale: (4, 0) has value 2 and is drawn at 2 * 2
  // * 2 = 8, and (0, 4) with value -1 at +2.
  v.ScaleFactor = 2;
  const RecordingEngine c = Record([&](render::Engine &e) { DrawPoints(e, v); });
  ASSERT_EQ(c.Primitives().size(), 1u) << "one points primitive";
  const std::vector<ScenePoint> points = Vertices(c, Primitive::Points);
  ASSERT_EQ(points.size(), kEvenLattice.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto [ix, iy] = kEvenLattice[i];
    const float value = 0.5f * ix - 0.25f * iy;
    EXPECT_EQ(points[i].X, ix);
    EXPECT_EQ(points[i].Y, iy);
    EXPECT_EQ(points[i].Z, static_cast<float>(value * value * 2.0)) << "Psi^2 times the scale";
    // Red and green hold the cell's indices, so this shows that the colour was read from the same
    // cell as the position, which the height alone could not prove.
    EXPECT_EQ(points[i].R, ix);
    EXPECT_EQ(points[i].G, iy);
    EXPECT_EQ(points[i].B, 200);
  }
  EXPECT_TRUE(Segments(c).empty());
}

TEST(PlotRenderer, LinesAreOneStripPerLatticeRow) {
  const PlotTestGrid g = LatticeGrid();
  const RecordingEngine c = Record([&](render::Engine &e) { DrawLines(e, LatticeView(g, 1)); });
  const auto strips = LineStrips(c);
  // Window rows 0, 2 and 4 give three strips of three points each. Fatal, because the loops below
  // index into the strips.
  ASSERT_EQ(strips.size(), 3u);
  for (std::size_t s = 0; s < strips.size(); ++s) {
    ASSERT_EQ(strips[s].size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      const ScenePoint &p = strips[s][k];
      EXPECT_EQ(p.X, 2.0 * k);
      EXPECT_EQ(p.Y, 2.0 * s) << "lines run along x only";
      EXPECT_NEAR(p.Z, 0.5 * p.X - 0.25 * p.Y, 1e-6);
      EXPECT_EQ(p.R, static_cast<int>(2 * k));
      EXPECT_EQ(p.G, static_cast<int>(2 * s));
    }
  }
}

TEST(PlotRenderer, ImpulsesRiseFromZeroInThePaletteColourOfZero) {
  const PlotTestGrid g = LatticeGrid();
  PlotView v = LatticeView(g, 3);
  // Zero lies below this palette range on purpose: the foot colour must come from looking up
  // height 0 in 2..6, not from the cell at the top of the impulse.
  v.ZMin = 2;
  v.ZMax = 6;
  v.PaletteKind = 0;
  // The upper end of the range is passed before the lower one, hence 6 and then 2.
  const ColorRGB foot = PaletteColor(0, 0.0, 6, 2);
  const RecordingEngine c = Record([&](render::Engine &e) { DrawImpulses(e, v); });
  const auto segments = Segments(c);
  // (0, 0) and (2, 4) both have value 0, so their impulses have no length. They still count
  // towards the nine: a point with a value gets its segment whatever its height.
  ASSERT_EQ(segments.size(), kEvenLattice.size());
  // Segments flattens the primitives into pairs, so the count above would also hold for one batch
  // of nine lines. This one asks for a separate primitive per impulse.
  EXPECT_EQ(c.Primitives(Primitive::Lines).size(), kEvenLattice.size()) << "one each";
  // Gathered as a set, so the order of the impulses is left open, unlike that of the points.
  std::set<IndexPair> seen;
  for (const auto &[bottom, top] : segments) {
    EXPECT_EQ(bottom.X, top.X);
    EXPECT_EQ(bottom.Y, top.Y);
    EXPECT_EQ(bottom.Z, 0.0);
    EXPECT_EQ(bottom.R, foot.R);
    EXPECT_EQ(bottom.G, foot.G);
    EXPECT_EQ(bottom.B, foot.B);
    EXPECT_NEAR(top.Z, 0.5 * top.X - 0.25 * top.Y, 1e-6);
    EXPECT_EQ(top.R, Index(top.X));
    EXPECT_EQ(top.G, Index(top.Y));
    seen.insert({Index(top.X), Index(top.Y)});
  }
  EXPECT_EQ(seen, std::set<IndexPair>(kEvenLattice.begin(), kEvenLattice.end()));
}

// The lattice rows (min y) and columns the surface's quads touch, and each quad's
// upper row.
struct SurfaceCover {
  std::set<int> StripRows, UpperRows, Columns;
};

// Turns scene positions back into indices: y is divided by the row distance, so y = 1.5 with dy =
// 0.5 is row 3. x is taken as the index itself, so callers need a grid with column spacing 1
// starting at 0 and a view centred on 0.
SurfaceCover CoverOf(const RecordingEngine &c, double dy) {
  SurfaceCover cover;
  for (const auto &quad : StripQuads(c)) {
    std::set<int> rows;
    for (const ScenePoint &p : quad) {
      rows.insert(static_cast<int>(std::lround(p.Y / dy)));
      cover.Columns.insert(Index(p.X));
    }
    // The set is sorted, so its first element is the quad's lower row and its last the upper one.
    cover.StripRows.insert(*rows.begin());
    cover.UpperRows.insert(*rows.rbegin());
  }
  return cover;
}

// Starts are the expected lower rows of the strips and Uppers the rows they reach up to, both for
// Step 3 and a window that ends at row 10.
struct StripCase {
  int Ny;
  std::set<int> Starts, Uppers;
};

class SurfaceStripTest : public ::testing::TestWithParam<StripCase> {};

// A strip needs its lower row inside the window and its upper row inside the grid. Row 9 is within
// 0..10 and reaches for row 12: with 13 rows that exists and is drawn, although it is past the
// window; with 12 rows the last index is 11 and the strip is dropped.
TEST_P(SurfaceStripTest, StripsStartBelowIyToAndMayReachBeyondIt) {
  const StripCase &tc = GetParam();
  // x: 10 columns on 0..9; y: rows 0.5 apart.
  const PlotTestGrid g(0, 9, 10, 0, 0.5 * (tc.Ny - 1), tc.Ny);
  PlotView v = g.View(2, 3);
  v.Range.Index = {0, 9, 0, 10};
  const RecordingEngine c = Record([&](render::Engine &e) { DrawSurface(e, v); });
  const SurfaceCover cover = CoverOf(c, 0.5);
  EXPECT_EQ(cover.StripRows, tc.Starts);
  EXPECT_EQ(cover.UpperRows, tc.Uppers);
  // Column 9 has no right neighbour 9 + 3 in the grid: left out.
  EXPECT_EQ(cover.Columns, (std::set<int>{0, 3, 6}));
}

INSTANTIATE_TEST_SUITE_P(RowCounts, SurfaceStripTest,
                         ::testing::Values(StripCase{13, {0, 3, 6, 9}, {3, 6, 9, 12}},
                                           StripCase{12, {0, 3, 6}, {3, 6, 9}}));

TEST(PlotRenderer, WholeGridSurfaceLeavesOutTheLastColumn) {
  const PlotTestGrid g(0, 5, 6, 0, 4, 5);
  const RecordingEngine c = Record([&](render::Engine &e) { DrawSurface(e, g.View(2, 1)); });
  const SurfaceCover cover = CoverOf(c, 1.0);
  EXPECT_EQ(cover.Columns, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(cover.StripRows, (std::set<int>{0, 1, 2, 3}));
  // The last row does appear, as the upper edge of the strip that starts at row 3. The last column
  // has no such role, which is why x ends at 4 of 0..5 while y reaches its end.
  EXPECT_EQ(*cover.UpperRows.rbegin(), 4);
  // Four strips of five vertex pairs: four quads each.
  const auto strips = c.Primitives(Primitive::QuadStrip);
  // A strip of n vertex pairs makes n - 1 quads, so the five columns 0..4 give ten vertices and
  // four quads.
  ASSERT_EQ(strips.size(), 4u);
  for (const render::Drawn *s : strips)
    EXPECT_EQ(s->Vertices.size(), 10u);
  EXPECT_EQ(StripQuads(c).size(), 4u * 4u);
}

TEST(PlotRenderer, SurfaceVerticesCarryTheirCellsColours) {
  const PlotTestGrid g(0, 3, 4, 0, 3, 4);
  const RecordingEngine c = Record([&](render::Engine &e) { DrawSurface(e, g.View(2, 1)); });
  const std::vector<ScenePoint> points = Vertices(c, Primitive::QuadStrip);
  ASSERT_FALSE(points.empty());
  for (const ScenePoint &p : points) {
    // Both vertices of a pair are checked, so the upper one must take the colour of its own row
    // and not that of the row where the strip starts.
    EXPECT_EQ(p.R, Index(p.X));
    EXPECT_EQ(p.G, Index(p.Y));
  }
}

// The edge vectors (1, 0, 1) and (0, 2, 0) have the cross product (-2, 0, 2), which normalises to
// (-0.7071, 0, 0.7071). The unequal steps make a normal that was left unscaled stand out.
TEST(PlotRenderer, SurfaceNormalIsTheUnitNormalTowardsTheNeighbours) {
  // z = x on a grid with steps 1 in x and 2 in y: the plane's normal (-1, 0, 1)/sqrt 2.
  const PlotTestGrid g(0, 4, 5, 0, 8, 5, [](int ix, int) { return static_cast<float>(ix); });
  RecordingEngine rec;
  // Starts from a different normal, so the values read afterwards can only have been set by
  // DrawSurface.
  rec.Normal(0, 0, 1);
  DrawSurface(rec, g.View(2, 1));
  EXPECT_NEAR(rec.Current().NX, -std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(rec.Current().NY, 0.0, 1e-6);
  EXPECT_NEAR(rec.Current().NZ, std::sqrt(0.5), 1e-6);
  // Every vertex carries it (a pair's normal is set before its two vertices).
  for (const render::Drawn *s : rec.Primitives(Primitive::QuadStrip))
    for (const auto &v : s->Vertices)
      EXPECT_NEAR(v.NX, -std::sqrt(0.5), 1e-6);
}

// ZMin and ZMax go into the view. Lo and Hi are the expected ends of the walls: min(ZMin, 0) and
// max(ZMax, 0).
struct BoxCase {
  double ZMin, ZMax, Lo, Hi;
};

class FrameBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FrameBoxTest, WallsAlwaysIncludeHeightZero) {
  const BoxCase &tc = GetParam();
  const PlotTestGrid g(-4, 6, 11, -2, 2, 5);
  PlotView v = g.View(0, 1);
  // Narrower than the grid's -4..6, so the box has to follow the display range. Centred on 1, the
  // range -3..5 becomes -4..4 in the scene.
  v.Range.XFrom = -3;
  v.Range.XTo = 5;
  v.Range.XMid = 1;
  v.ZMin = tc.ZMin;
  v.ZMax = tc.ZMax;
  const RecordingEngine c = Record([&](render::Engine &e) {
    DrawFrameBox(e, v, ColorRGB{255, 255, 255});
  });
  const auto strips = LineStrips(c);
  ASSERT_EQ(strips.size(), 3u);
  EXPECT_EQ(c.Primitives().size(), 3u) << "three strips and nothing else";
  double lo = 1e9, hi = -1e9;
  for (const auto &strip : strips) {
    // Four corners plus the first one again, which closes the rectangle.
    ASSERT_EQ(strip.size(), 5u);
    EXPECT_EQ(strip.front().X, strip.back().X) << "each strip closes";
    EXPECT_EQ(strip.front().Y, strip.back().Y);
    EXPECT_EQ(strip.front().Z, strip.back().Z);
    for (const ScenePoint &p : strip) {
      lo = std::min(lo, p.Z);
      hi = std::max(hi, p.Z);
      EXPECT_EQ(p.R, 255);
      EXPECT_EQ(p.G, 255);
      EXPECT_EQ(p.B, 255);
      EXPECT_NEAR(std::fabs(p.X), 4.0, 1e-6) << "effective range minus the centre";
      EXPECT_NEAR(std::fabs(p.Y), 2.0, 1e-6);
    }
  }
  // The strips are told apart by position: base first, then the x wall, then the y wall. Changing
  // the drawing order breaks these three checks.
  for (const ScenePoint &p : strips[0])
    EXPECT_EQ(p.Z, 0.0) << "base rectangle at height 0";
  for (const ScenePoint &p : strips[1])
    EXPECT_NEAR(p.X, -4.0, 1e-6) << "wall at x = x0";
  for (const ScenePoint &p : strips[2])
    EXPECT_NEAR(p.Y, 2.0, 1e-6) << "wall at y = y1";
  EXPECT_NEAR(lo, tc.Lo, 1e-6);
  EXPECT_NEAR(hi, tc.Hi, 1e-6);
}

// A range above zero is extended down to 0, one below zero up to 0, and one that spans zero stays
// as it is. With 0..0 the walls have no height but still have their five vertices.
INSTANTIATE_TEST_SUITE_P(Extremes, FrameBoxTest,
                         ::testing::Values(BoxCase{2, 6, 0, 6}, BoxCase{-6, -2, -6, 0},
                                           BoxCase{-6, 2.4, -6, 2.4}, BoxCase{0, 0, 0, 0}));

TEST(PlotRenderer, FrameBoxAndAxesTakeTheThemesColour) {
  const PlotTestGrid g(0, 4, 5, 0, 4, 5);
  PlotColors dark;
  PlotColors light;
  light.Frame = {0, 0, 0};
  for (const PlotColors &colors : {dark, light}) {
    const RecordingEngine c =
        Record([&](render::Engine &e) { DrawScene(e, g.View(0, 1), colors); });
    const auto strips = LineStrips(c);
    // Kind 0 draws points, so the line strips found here belong to the box alone.
    ASSERT_EQ(strips.size(), 3u);
    for (const auto &strip : strips)
      for (const ScenePoint &p : strip)
        EXPECT_EQ(p.R + p.G + p.B, 3 * colors.Frame.R);
  }
}

// True means the part is present. Allocated matters only when Cells is true; otherwise the view
// gets a null pointer and the flag is not read.
struct MissingCase {
  const char *Name;
  bool Grid, Cells, Allocated;
};

class NoDataTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(NoDataTest, DrawsNothingAtAllNotEvenTheBox) {
  const MissingCase &tc = GetParam();
  const PlotTestGrid g(0, 4, 5, 0, 4, 5);
  // A default-constructed array: the pointer in the view is then valid, but there are no cells
  // behind it.
  const CellArray unallocated;
  for (std::int16_t kind = 0; kind <= 3; ++kind) {
    PlotView v = g.View(kind, 1);
    v.Grid = tc.Grid ? v.Grid : nullptr;
    v.Cells = tc.Cells ? (tc.Allocated ? v.Cells : &unallocated) : nullptr;
    const RecordingEngine c = Record([&](render::Engine &e) { DrawScene(e, v); });
    EXPECT_TRUE(c.Items().empty()) << tc.Name << ", kind " << kind;
  }
}

INSTANTIATE_TEST_SUITE_P(Missing, NoDataTest,
                         ::testing::Values(MissingCase{"no grid", false, true, true},
                                           MissingCase{"no cells", true, false, true},
                                           MissingCase{"cells not allocated", true, true, false},
                                           MissingCase{"neither", false, false, false}));

TEST(PlotRenderer, SceneDrawsTheKindThenTheBox) {
  const PlotTestGrid g(0, 4, 5, 0, 4, 5);
  const std::vector<std::pair<std::int16_t, Primitive>> kinds = {{0, Primitive::Points},
                                                                 {1, Primitive::LineStrip},
                                                                 {2, Primitive::QuadStrip},
                                                                 {3, Primitive::Lines}};
  // Indexed by kind, for a 5 x 5 grid: one batch of points, five row strips, four surface strips
  // between five rows, and 25 impulses. The box adds three more.
  const std::size_t plotPrimitives[] = {1, 5, 4, 25};
  for (const auto &[kind, primitive] : kinds) {
    const std::int16_t plotKind = kind; // clang before 16 captures no structured binding
    const RecordingEngine c = Record([&](render::Engine &e) { DrawScene(e, g.View(plotKind, 1)); });
    const auto all = c.Primitives();
    // Fatal, because the loop computes all.size() - 3 in unsigned arithmetic, which would wrap
    // around with fewer than three primitives.
    ASSERT_EQ(all.size(), plotPrimitives[kind] + 3) << "kind " << kind;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const bool box = i >= all.size() - 3;
      EXPECT_EQ(all[i]->Kind, box ? Primitive::LineStrip : primitive) << "kind " << kind;
      if (box) {
        // For kind 1 the plot and the box are both line strips, so colour is what tells them
        // apart. Recorded channels run from 0 to 1 here, so white sums to 3.
        for (const auto &v : all[i]->Vertices)
          EXPECT_EQ(v.R + v.G + v.B, 3.0f) << "the white box comes last";
      }
    }
  }
}

TEST(PlotRenderer, EmptyIndexWindowStillDrawsTheBox) {
  const PlotTestGrid g(0, 4, 5, 0, 4, 5);
  for (std::int16_t kind = 0; kind <= 3; ++kind) {
    PlotView v = g.View(kind, 1);
    // First x index 3 is above last x index 2, so no column qualifies.
    v.Range.Index = {3, 2, 0, 4};
    RecordingEngine c;
    DrawScene(c, v);
    EXPECT_TRUE(c.Faults().empty());
    EXPECT_TRUE(Vertices(c, Primitive::QuadStrip).empty());
    EXPECT_TRUE(Vertices(c, Primitive::Points).empty());
    // Three closed strips of four segments each. A plot line or an impulse would raise the count,
    // so this also shows that kinds 1 and 3 drew nothing of their own.
    EXPECT_EQ(Segments(c).size(), 12u) << "kind " << kind;
  }
}

struct WindowCase {
  const char *Name;
  IndexWindow Window;
  std::int32_t Step;
  std::set<IndexPair> Expected;
};

class ClippedWindowTest : public ::testing::TestWithParam<WindowCase> {};

// Windows may start before the grid, end after it or miss it altogether, and the step may be zero,
// negative or huge. What is drawn must be the part of the stepped lattice that lies in the array.
TEST_P(ClippedWindowTest, NeverLeavesTheArray) {
  const WindowCase &tc = GetParam();
  const PlotTestGrid g(0, 4, 5, 0, 4, 5);
  PlotView v = g.View(0, tc.Step);
  v.Range.Index = tc.Window;
  RecordingEngine c;
  DrawPoints(c, v);
  std::set<IndexPair> drawn;
  for (const ScenePoint &p : Vertices(c, Primitive::Points))
    drawn.insert({Index(p.X), Index(p.Y)});
  EXPECT_EQ(drawn, tc.Expected) << tc.Name;
  // The surface stays inside too.
  v.PlotKind = 2;
  // The surface also reads neighbours one step to the right and above, so it could leave the array
  // where points do not.
  const RecordingEngine s = Record([&](render::Engine &e) { DrawSurface(e, v); });
  for (const ScenePoint &p : Vertices(s, Primitive::QuadStrip)) {
    EXPECT_GE(p.X, 0);
    EXPECT_LE(p.X, 4);
    EXPECT_GE(p.Y, 0);
    EXPECT_LE(p.Y, 4);
  }
}

// From -3 in steps of 2 the indices are -3, -1, 1, 3, so clipping must go on at 1 and not restart
// at 0. With the largest 32-bit step, adding it to index 1 would overflow, so the walk has to end
// after the first point without forming that sum in 32 bits.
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
  // Collecting into a set hides duplicates, so callers that care about them compare the number of
  // points too.
  std::set<IndexPair> out;
  for (const ScenePoint &p : points) {
    EXPECT_TRUE(std::isfinite(p.Z));
    out.insert({Index(p.X), Index(p.Y)});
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

TEST(PlotRenderer, MissingPointsAreNeitherPointsNorImpulses) {
  const PlotTestGrid g = HoledGrid();
  const RecordingEngine points = Record([&](render::Engine &e) { DrawPoints(e, g.View(0)); });
  EXPECT_EQ(IndicesOf(Vertices(points, Primitive::Points)), GridWithoutHoles());
  // 30 grid points less two holes leave 28. With the set comparison above, this rules out a point
  // drawn twice.
  EXPECT_EQ(Vertices(points, Primitive::Points).size(), GridWithoutHoles().size());

  const RecordingEngine impulses = Record([&](render::Engine &e) { DrawImpulses(e, g.View(3)); });
  // Only the upper ends are kept: the feet sit at height 0, so a bad value would show at the top.
  std::vector<ScenePoint> tops;
  for (const auto &[bottom, top] : Segments(impulses))
    tops.push_back(top);
  EXPECT_EQ(tops.size(), GridWithoutHoles().size());
  EXPECT_EQ(IndicesOf(tops), GridWithoutHoles());
}

TEST(PlotRenderer, LineStripsBreakAtMissingPoints) {
  const PlotTestGrid g = HoledGrid();
  const RecordingEngine c = Record([&](render::Engine &e) { DrawLines(e, g.View(1)); });
  // Segments join neighbours in x only, never across a hole: rows 0, 2, 4 have 5,
  // row 1 keeps 0-1 and 3-4-5, row 3 keeps 0-1-2-3 and 5 alone (a strip of one).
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
  // Guards the expectation itself: 5 rows of 5 segments are 25, and each hole lies inside its row
  // and so removes the two segments that meet there.
  EXPECT_EQ(expected.size(), 21u);
  EXPECT_EQ(segments, expected);
  // The lone point 5 in row 3 makes no segment, so it shows up only in this count of strips.
  EXPECT_EQ(LineStrips(c).size(), 3u + 2u + 2u);
}

TEST(PlotRenderer, NoSurfaceQuadTouchesAMissingPoint) {
  const PlotTestGrid g = HoledGrid();
  const RecordingEngine c = Record([&](render::Engine &e) { DrawSurface(e, g.View(2)); });
  // Each quad named by its lowest corner.
  std::multiset<IndexPair> quads;
  for (const auto &quad : StripQuads(c)) {
    // Larger than any index in the grid, so the first vertex replaces it. Pairs compare by x and
    // then y, which makes the minimum the lower left corner.
    IndexPair corner{99, 99};
    for (const ScenePoint &p : quad) {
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
      // A quad goes as soon as one of its four corners is a hole. A hole next to a corner is not
      // enough: quad (0, 1) stays, although its corner (1, 1) has the hole (2, 1) as right
      // neighbour.
      bool touches = false;
      for (int dx = 0; dx < 2; ++dx)
        for (int dy = 0; dy < 2; ++dy)
          touches = touches || kHoles.count({ix + dx, iy + dy}) > 0;
      if (!touches)
        expected.insert({ix, iy});
    }
  // 16 quads less the four around (2, 1) and the two left of (4, 3). The two to the right of that
  // hole would need column 5, which the surface leaves out anyway.
  EXPECT_EQ(expected.size(), 10u);
  EXPECT_EQ(quads, expected);
}

// The x extent is fixed at 0..4 in the test; a case varies the y extent and the number of points
// on each axis.
struct DegenerateCase {
  const char *Name;
  double Ymin, Ymax;
  int Nx, Ny;
};

class DegenerateGridTest : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateGridTest, NoNaNReachesTheEngine) {
  const DegenerateCase &tc = GetParam();
  const PlotTestGrid g(0, 4, tc.Nx, tc.Ymin, tc.Ymax, tc.Ny,
                       [](int ix, int iy) { return 0.3f * ix + 0.2f * iy; });
  for (std::int16_t kind = 0; kind <= 3; ++kind) {
    RecordingEngine c;
    // Gives the current normal a finite start, so a NaN found in it later comes from the drawing.
    c.Normal(0, 0, 1);
    DrawScene(c, g.View(kind, 1));
    EXPECT_TRUE(DrewSoundly(c));
    // Drawing nothing would pass the finiteness checks trivially, so something has to be there.
    EXPECT_FALSE(c.Items().empty());
    for (const render::Drawn &d : c.Items())
      for (const auto &v : d.Vertices)
        EXPECT_TRUE(std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z) &&
                    std::isfinite(v.NX) && std::isfinite(v.NY) && std::isfinite(v.NZ))
            << tc.Name << ", kind " << kind;
    // Looked at separately, because a normal set after the last vertex is carried by no recorded
    // vertex.
    EXPECT_TRUE(std::isfinite(c.Current().NX) && std::isfinite(c.Current().NY) &&
                std::isfinite(c.Current().NZ))
        << tc.Name << ", kind " << kind;
  }
}

// With no y extent the rows coincide, so quads have no area and their cross product no length to
// divide by. With a single row or column, an extent divided by the number of points less one would
// be 4 / 0.
INSTANTIATE_TEST_SUITE_P(Grids, DegenerateGridTest,
                         ::testing::Values(DegenerateCase{"empty y extent", 1, 1, 5, 4},
                                           DegenerateCase{"single row", 0, 4, 5, 1},
                                           DegenerateCase{"single column", 0, 4, 1, 5},
                                           DegenerateCase{"single point", 0, 4, 1, 1}));

} // namespace
