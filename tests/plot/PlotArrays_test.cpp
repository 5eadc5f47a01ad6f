// The array path against the immediate one on the recording backend: the same
// primitives, vertices, colours and normals, and when the arrays rebuild: whenever
// anything the view says or points at changes, and only then.
#include "plot/PlotArrays.h"

#include "grid/MissingValue.h"
#include "plot/Form1State.h"
#include "plot/PlotRenderer.h"
#include "tests/plot/PlotPathCases.h"
#include "tests/plot/PlotRecording.h"
#include "tests/plot/PlotTestGrid.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>

using namespace psiview;
using render::RecordingEngine;

namespace {

// What the immediate path records for view, starting from the normal given.
RecordingEngine Immediate(const PlotView &view) {
  RecordingEngine rec;
  rec.Normal(0.6f, 0, 0.8f);
  DrawScene(rec, view);
  return rec;
}

RecordingEngine FromArrays(PlotArrays &arrays, const PlotView &view) {
  RecordingEngine rec;
  rec.Normal(0.6f, 0, 0.8f);
  arrays.Draw(rec, view);
  return rec;
}

// Equal drawings: the same items once runs of separate segments (or points) that
// draw alike are taken as one primitive, as GL draws them.
::testing::AssertionResult SameDrawing(const RecordingEngine &x, const RecordingEngine &y) {
  const std::vector<render::Drawn> a = Merged(x), b = Merged(y);
  if (a.size() != b.size())
    return ::testing::AssertionFailure() << a.size() << " items against " << b.size();
  for (std::size_t i = 0; i < a.size(); ++i) {
    const render::Drawn &p = a[i], &q = b[i];
    if (p.Kind != q.Kind || p.Vertices.size() != q.Vertices.size())
      return ::testing::AssertionFailure()
             << "item " << i << ": " << render::ToString(p.Kind) << " of " << p.Vertices.size()
             << " against " << render::ToString(q.Kind) << " of " << q.Vertices.size();
    for (std::size_t k = 0; k < p.Vertices.size(); ++k)
      if (!(p.Vertices[k] == q.Vertices[k]))
        return ::testing::AssertionFailure()
               << "item " << i << " vertex " << k << ": (" << p.Vertices[k].X << ", "
               << p.Vertices[k].Y << ", " << p.Vertices[k].Z << ") against (" << q.Vertices[k].X
               << ", " << q.Vertices[k].Y << ", " << q.Vertices[k].Z << ")";
    if (!(p == q))
      return ::testing::AssertionFailure() << "item " << i << ": state or transform differs";
  }
  return ::testing::AssertionSuccess();
}

class PathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathTest, ArraysRecordTheImmediatePrimitives) {
  const PathCase &tc = GetParam();
  const PlotTestGrid g = WavyGrid(tc.Nx, tc.Ny, tc.Holes);
  for (bool psi2 : {false, true})
    for (std::int16_t kind = 0; kind <= 3; ++kind) {
      PlotView v = CaseView(g, tc, kind);
      v.ShowPsi2 = psi2;
      PlotArrays arrays;
      const RecordingEngine immediate = Immediate(v);
      const RecordingEngine arrayed = FromArrays(arrays, v);
      EXPECT_TRUE(DrewSoundly(immediate));
      EXPECT_TRUE(DrewSoundly(arrayed));
      EXPECT_FALSE(immediate.Items().empty());
      EXPECT_TRUE(SameDrawing(immediate, arrayed))
          << tc.Name << ", kind " << kind << (psi2 ? ", Psi^2" : "");
      // Both leave the same normal current (the box drew with it).
      EXPECT_EQ(immediate.Current().NX, arrayed.Current().NX) << tc.Name << ", kind " << kind;
      EXPECT_EQ(immediate.Current().NY, arrayed.Current().NY) << tc.Name << ", kind " << kind;
      EXPECT_EQ(immediate.Current().NZ, arrayed.Current().NZ) << tc.Name << ", kind " << kind;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, PathTest,
    ::testing::Values(PathCase{"whole 9 x 7", 9, 7, {0, -1, 0, -1}, 1},
                      PathCase{"whole, step 2", 9, 7, {0, -1, 0, -1}, 2},
                      PathCase{"window 0..10 in y, step 3, 13 rows", 10, 13, {0, 9, 0, 10}, 3},
                      PathCase{"window 0..10 in y, step 3, 12 rows", 10, 12, {0, 9, 0, 10}, 3},
                      PathCase{"inner window", 12, 11, {2, 8, 3, 9}, 2},
                      PathCase{"window beyond the array", 6, 5, {-3, 40, -1, 40}, 2},
                      PathCase{"empty window", 6, 5, {4, 2, 0, -1}, 1},
                      PathCase{"single row", 6, 1, {0, -1, 0, -1}, 1},
                      PathCase{"holes", 9, 7, {0, -1, 0, -1}, 1, true},
                      PathCase{"holes, step 2", 12, 11, {1, -1, 0, 9}, 2, true},
                      // Several of the lean surface's batches.
                      PathCase{
                          "surface of many batches, holes", 300, 260, {0, -1, 0, -1}, 1, true}));

// The number of fields of an aggregate: the most initialisers a brace list takes.
struct AnyField {
  template <typename T> operator T() const; // NOLINT: only named in unevaluated contexts
};
template <typename T, typename... Fields> constexpr std::size_t FieldCount() {
  if constexpr (requires { T{Fields{}..., AnyField{}}; })
    return FieldCount<T, Fields..., AnyField>();
  else
    return sizeof...(Fields);
}

// Every field the plot's view has, and the grid's: the table below changes each one.
// A new field must get its row there, and then the count here.
static_assert(FieldCount<PlotView>() == 18, "a new PlotView field: give it a row in kChanges");
static_assert(FieldCount<DisplayRange>() == 7, "a new DisplayRange field: give it a row");
static_assert(FieldCount<IndexWindow>() == 4, "a new IndexWindow field: give it a row");
static_assert(sizeof(GridParam) == 6 * sizeof(double) + 4 * sizeof(std::int32_t),
              "a new GridParam field: give it a row in kChanges");

// One change after a draw: of the view, or of what it points at.
struct Change {
  const char *Name;
  std::function<void(PlotTestGrid &g, PlotView &v)> Apply;
};

const Change kChanges[] = {
    {"Grid (another object, equal numbers)",
     [](PlotTestGrid &g, PlotView &v) {
       static GridParam copy;
       copy = g.Grid;
       v.Grid = &copy;
     }},
    {"Cells (another array, equal contents)",
     [](PlotTestGrid &g, PlotView &v) {
       static CellArray copy;
       copy = CellArray::Allocate(g.Cells.Nx(), g.Cells.Ny());
       for (int ix = 0; ix < g.Cells.Nx(); ++ix)
         for (int iy = 0; iy < g.Cells.Ny(); ++iy)
           copy[ix][iy] = g.Cells[ix][iy];
       v.Cells = &copy;
     }},
    {"ShowPsi2", [](PlotTestGrid &, PlotView &v) { v.ShowPsi2 = !v.ShowPsi2; }},
    {"PositiveOnly", [](PlotTestGrid &, PlotView &v) { v.PositiveOnly = !v.PositiveOnly; }},
    {"Complex", [](PlotTestGrid &, PlotView &v) { v.Complex = !v.Complex; }},
    {"Shown", [](PlotTestGrid &, PlotView &v) { v.Shown = ComplexQuantity::Arg; }},
    {"PhaseColour", [](PlotTestGrid &, PlotView &v) { v.PhaseColour = !v.PhaseColour; }},
    {"ScaleFactor", [](PlotTestGrid &, PlotView &v) { v.ScaleFactor = 3; }},
    {"PlotKind",
     [](PlotTestGrid &, PlotView &v) {
       v.PlotKind = v.PlotKind == PlotKinds::Surface ? PlotKinds::Lines : PlotKinds::Surface;
     }},
    {"PaletteKind", [](PlotTestGrid &, PlotView &v) { v.PaletteKind = 3; }},
    {"Step", [](PlotTestGrid &, PlotView &v) { v.Step = 2; }},
    {"Range.XFrom", [](PlotTestGrid &, PlotView &v) { v.Range.XFrom += 0.5; }},
    {"Range.XTo", [](PlotTestGrid &, PlotView &v) { v.Range.XTo -= 0.5; }},
    {"Range.YFrom", [](PlotTestGrid &, PlotView &v) { v.Range.YFrom += 0.5; }},
    {"Range.YTo", [](PlotTestGrid &, PlotView &v) { v.Range.YTo -= 0.5; }},
    {"Range.XMid", [](PlotTestGrid &, PlotView &v) { v.Range.XMid = 1; }},
    {"Range.YMid", [](PlotTestGrid &, PlotView &v) { v.Range.YMid = 1; }},
    {"Range.Index.IxFrom", [](PlotTestGrid &, PlotView &v) { v.Range.Index.IxFrom = 3; }},
    {"Range.Index.IxTo", [](PlotTestGrid &, PlotView &v) { v.Range.Index.IxTo = 5; }},
    {"Range.Index.IyFrom", [](PlotTestGrid &, PlotView &v) { v.Range.Index.IyFrom = 2; }},
    {"Range.Index.IyTo", [](PlotTestGrid &, PlotView &v) { v.Range.Index.IyTo = 4; }},
    {"ZMin", [](PlotTestGrid &, PlotView &v) { v.ZMin = 1; }},
    {"ZMax", [](PlotTestGrid &, PlotView &v) { v.ZMax = 9; }},
    {"SceneX", [](PlotTestGrid &, PlotView &v) { v.SceneX = 2; }},
    {"SceneY", [](PlotTestGrid &, PlotView &v) { v.SceneY = 0.5; }},
    {"CellsRevision", [](PlotTestGrid &, PlotView &v) { ++v.CellsRevision; }},
    {"Quantity", [](PlotTestGrid &, PlotView &v) { v.Quantity = "free"; }},
    // The grid's numbers changed in place, the pointer kept.
    {"Grid xmin", [](PlotTestGrid &g, PlotView &) { g.Grid.xmin -= 1; }},
    {"Grid xmax", [](PlotTestGrid &g, PlotView &) { g.Grid.xmax += 1; }},
    {"Grid ymin", [](PlotTestGrid &g, PlotView &) { g.Grid.ymin -= 1; }},
    {"Grid ymax", [](PlotTestGrid &g, PlotView &) { g.Grid.ymax += 1; }},
    {"Grid zmin", [](PlotTestGrid &g, PlotView &) { g.Grid.zmin -= 1; }},
    {"Grid zmax", [](PlotTestGrid &g, PlotView &) { g.Grid.zmax += 1; }},
    {"Grid nx", [](PlotTestGrid &g, PlotView &) { g.Grid.nx -= 1; }},
    {"Grid ny", [](PlotTestGrid &g, PlotView &) { g.Grid.ny -= 1; }},
    {"Grid nz", [](PlotTestGrid &g, PlotView &) { g.Grid.nz += 1; }},
    {"Grid dim", [](PlotTestGrid &g, PlotView &) { g.Grid.dim = 1; }},
    // The cells' block replaced under the same array object.
    {"cell block",
     [](PlotTestGrid &g, PlotView &) {
       CellArray next = CellArray::Allocate(g.Cells.Nx(), g.Cells.Ny());
       for (int ix = 0; ix < g.Cells.Nx(); ++ix)
         for (int iy = 0; iy < g.Cells.Ny(); ++iy)
           next[ix][iy] = {0.25f, {1, 2, 3}};
       g.Cells = std::move(next);
     }},
    {"cell block's shape",
     [](PlotTestGrid &g, PlotView &) {
       g.Cells = CellArray::Allocate(g.Cells.Nx(), g.Cells.Ny() - 1);
     }},
};

class RebuildTest : public ::testing::TestWithParam<Change> {};

TEST_P(RebuildTest, AnyChangeOfTheViewAfterADrawRebuilds) {
  const Change &change = GetParam();
  for (std::int16_t kind : {PlotKinds::Points, PlotKinds::Surface}) {
    PlotTestGrid g = WavyGrid(9, 8);
    PlotView v = g.View(kind, 1);
    PlotArrays arrays;
    FromArrays(arrays, v);
    FromArrays(arrays, v);
    ASSERT_EQ(arrays.BuildCount(), 1u) << "an unchanged view draws the arrays it has";
    change.Apply(g, v);
    EXPECT_TRUE(arrays.NeedsBuild(v)) << change.Name << ", kind " << kind;
    const RecordingEngine drawn = FromArrays(arrays, v);
    EXPECT_EQ(arrays.BuildCount(), 2u) << change.Name << ", kind " << kind;
    EXPECT_TRUE(SameDrawing(Immediate(v), drawn)) << change.Name << ", kind " << kind;
    EXPECT_FALSE(arrays.NeedsBuild(v)) << change.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryField, RebuildTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change> &info) {
                           std::string name;
                           for (const char *c = info.param.Name; *c != '\0'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c)))
                               name += *c;
                           return name;
                         });

TEST(PlotArrays, CellChangesShowOnlyWithANewCellsRevision) {
  PlotTestGrid g(0, 4, 5, 0, 4, 5);
  PlotView v = g.View(0, 1);
  PlotArrays arrays;
  const RecordingEngine before = FromArrays(arrays, v);
  EXPECT_FALSE(arrays.IsStale());
  g.Cells[1][1].Color = {9, 9, 9};
  EXPECT_TRUE(SameDrawing(before, FromArrays(arrays, v))) << "a frame only draws the arrays";
  ++v.CellsRevision;
  const RecordingEngine rebuilt = FromArrays(arrays, v);
  EXPECT_FALSE(SameDrawing(before, rebuilt));
  EXPECT_TRUE(SameDrawing(Immediate(v), rebuilt));
}

// The main window's state keeps its arrays right with no word from the window: every
// step that rewrites what a frame shows changes the view's key.
TEST(PlotArrays, EveryStateStepThatChangesThePictureRebuilds) {
  Form1State state;
  const std::string file = std::string(PSIVIEW_TEST_DATA) + "/plot/signed-psi.dat";
  ASSERT_EQ(state.LoadFile(file, nullptr).Status, Form1State::LoadStatus::Loaded);
  PlotArrays arrays;
  FromArrays(arrays, state.View());
  const std::vector<std::pair<const char *, std::function<void()>>> steps = {
      {"the same file loaded again", [&] { state.LoadFile(file, nullptr); }},
      {"recoloured", [&] { state.ColorCells(); }},
      {"Psi^2",
       [&] {
         state.SetShowPsi2(true);
         state.ColorCells();
       }},
      {"another window", [&] { state.SetDisplayRange(0, 0.5, -10, 10); }},
      {"values read again", [&] { state.LoadValues(); }},
      {"cells released",
       [&] {
         state.ReleaseCells();
         state.Cells = CellArray::Allocate(state.Grid->GetNx(), state.Grid->GetNy());
       }},
  };
  for (const auto &[name, step] : steps) {
    step();
    EXPECT_TRUE(arrays.NeedsBuild(state.View())) << name;
    EXPECT_TRUE(SameDrawing(Immediate(state.View()), FromArrays(arrays, state.View()))) << name;
  }
}

TEST(PlotArrays, ReleaseFreesTheMemoryAndTheNextDrawRebuilds) {
  const PlotTestGrid g = WavyGrid(30, 20);
  const PlotView v = g.View(2, 1);
  PlotArrays arrays;
  FromArrays(arrays, v);
  EXPECT_EQ(arrays.VertexCount(), 2u * 29u * 19u);
  EXPECT_GT(arrays.MemoryBytes(), 0u);
  arrays.Release();
  EXPECT_EQ(arrays.VertexCount(), 0u);
  EXPECT_EQ(arrays.MemoryBytes(), 0u);
  EXPECT_TRUE(arrays.IsStale());
  EXPECT_TRUE(SameDrawing(Immediate(v), FromArrays(arrays, v)));
}

TEST(PlotArrays, TheSurfaceTakesAtMostFortyBytesAGridPoint) {
  const PlotTestGrid g = WavyGrid(700, 600);
  PlotArrays arrays;
  arrays.Prepare(g.View(2, 1));
  EXPECT_EQ(arrays.VertexCount(), 2u * 699u * 599u);
  FromArrays(arrays, g.View(2, 1)); // the batches in flight too
  EXPECT_LE(arrays.MemoryBytes(), 40u * 700u * 600u);
}

// Points and lines keep a copy of their cells and one reused batch, not a vertex
// a point: at most 16 bytes a grid point, however large the grid.
TEST(PlotArrays, PointsAndLinesTakeAtMostSixteenBytesAGridPoint) {
  for (const int n : {700, 1500}) {
    const PlotTestGrid g = WavyGrid(n, n - 100);
    for (std::int16_t kind : {0, 1}) {
      PlotArrays arrays;
      const RecordingEngine rec = FromArrays(arrays, g.View(kind, 1));
      const std::size_t points = static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 100);
      EXPECT_EQ(arrays.VertexCount(), points) << n << ", kind " << kind;
      EXPECT_LE(arrays.MemoryBytes(), 16u * points) << n << ", kind " << kind;
      EXPECT_GE(rec.Items().size(), 2u) << "sent in several draws";
    }
  }
}

// A NaN vertex would be dropped silently by GL: the arrays hold no vertex of a
// point without a value.
TEST(PlotArrays, MissingPointsSendNoVertex) {
  // 6 x 5 points, holes at (2, 1) and (4, 3): 28 points with a value; the surface
  // (columns 0..4, strips 0..3) loses the pairs (2, 0), (2, 1), (4, 2), (4, 3).
  const PlotTestGrid g(0, 5, 6, 0, 4, 5, [](int ix, int iy) {
    return (ix == 2 && iy == 1) || (ix == 4 && iy == 3) ? kMissingValue : 0.1f * ix;
  });
  const std::size_t expected[] = {28, 28, std::size_t{2} * (20 - 4), std::size_t{2} * 28};
  for (std::int16_t kind = 0; kind <= 3; ++kind) {
    PlotArrays arrays;
    const RecordingEngine rec = FromArrays(arrays, g.View(kind, 1));
    EXPECT_EQ(arrays.VertexCount(), expected[kind]) << "kind " << kind;
    for (const render::Drawn &d : rec.Items())
      for (const auto &vertex : d.Vertices)
        EXPECT_TRUE(std::isfinite(vertex.Z)) << "kind " << kind;
  }
}

// A build's progress runs to its whole: every lattice point the build walks.
TEST(PlotArrays, ABuildCountsEveryLatticePointItWalks) {
  const PlotTestGrid g = WavyGrid(40, 30, true);
  const std::int64_t expected[] = {std::int64_t{40} * 30, std::int64_t{40} * 30,
                                   std::int64_t{39} * 29, std::int64_t{40} * 30};
  for (std::int16_t kind = 0; kind <= 3; ++kind) {
    const PlotView v = g.View(kind, 1);
    EXPECT_EQ(PlotArrays::PointsToBuild(v), expected[kind]) << "kind " << kind;
    PlotArrays arrays;
    BuildProgress progress;
    EXPECT_EQ(progress.Fraction(), 0.0);
    arrays.Prepare(v, &progress);
    EXPECT_EQ(progress.PointsTotal.load(), expected[kind]) << "kind " << kind;
    EXPECT_EQ(progress.PointsDone.load(), expected[kind]) << "kind " << kind;
    EXPECT_EQ(progress.Fraction(), 1.0);
    EXPECT_EQ(arrays.BuildCount(), 1u);
    arrays.Prepare(v, &progress);
    EXPECT_EQ(arrays.BuildCount(), 1u) << "built already";
  }
}

TEST(PlotArrays, NothingWithoutData) {
  const PlotTestGrid g(0, 4, 5, 0, 4, 5);
  PlotView v = g.View(1, 1);
  v.Cells = nullptr;
  PlotArrays arrays;
  EXPECT_FALSE(arrays.NeedsBuild(v));
  EXPECT_TRUE(FromArrays(arrays, v).Items().empty());
  EXPECT_EQ(arrays.VertexCount(), 0u);
}

// Values of both signs, zeros of both signs and holes.
float SignedValue(int ix, int iy) {
  switch ((ix * 7 + iy * 3) % 11) {
  case 0:
    return kMissingValue;
  case 1:
    return 0.0f;
  case 2:
    return -0.0f;
  default:
    return static_cast<float>(std::sin(0.7 * ix) * std::cos(0.45 * iy) - 0.1);
  }
}

// On a decade colour scale a point whose shown value is at or below zero is drawn as
// a missing one is: every kind, on both paths, records the same as the grid with NaN
// in those points drawn on the linear scale (the lean surface over several batches).
TEST(DecadeScale, DrawsWhatIsNotPositiveAsTheSameGridWithNaNThere) {
  struct Case {
    int Nx, Ny;
    std::int32_t Step;
  };
  for (const Case &c : {Case{9, 7, 1}, Case{12, 11, 2}, Case{300, 260, 1}})
    for (const bool psi2 : {false, true}) {
      const PlotTestGrid logGrid(-2, 3, c.Nx, -1, 2, c.Ny, SignedValue);
      const PlotTestGrid nanGrid(-2, 3, c.Nx, -1, 2, c.Ny, [psi2](int ix, int iy) {
        const float v = SignedValue(ix, iy), shown = psi2 ? v * v : v;
        return shown > 0 ? v : kMissingValue;
      });
      for (std::int16_t kind = 0; kind <= 3; ++kind) {
        if (c.Nx > 100 && kind != PlotKinds::Surface)
          continue;
        const PathCase tc{"", c.Nx, c.Ny, {0, -1, 0, -1}, c.Step};
        PlotView logView = CaseView(logGrid, tc, kind);
        logView.ShowPsi2 = psi2;
        logView.PositiveOnly = true;
        PlotView nanView = CaseView(nanGrid, tc, kind);
        nanView.ShowPsi2 = psi2;
        const std::string name = std::to_string(c.Nx) + " x " + std::to_string(c.Ny) + ", step " +
                                 std::to_string(c.Step) + ", kind " + std::to_string(kind) +
                                 (psi2 ? ", Psi^2" : "");
        const RecordingEngine expected = Immediate(nanView);
        ASSERT_GT(Merged(expected).size(), 1u) << name;
        EXPECT_TRUE(SameDrawing(Immediate(logView), expected)) << name;
        PlotArrays arrays;
        const RecordingEngine arrayed = FromArrays(arrays, logView);
        EXPECT_TRUE(DrewSoundly(arrayed)) << name;
        EXPECT_TRUE(SameDrawing(arrayed, expected)) << name;
        EXPECT_EQ(arrayed.Current().NX, expected.Current().NX) << name;
        EXPECT_EQ(arrayed.Current().NZ, expected.Current().NZ) << name;
        // The linear scale draws those points: not the same drawing.
        logView.PositiveOnly = false;
        EXPECT_FALSE(SameDrawing(Immediate(logView), expected)) << name;
      }
    }
}

} // namespace
