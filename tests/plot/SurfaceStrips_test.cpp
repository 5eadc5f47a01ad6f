// The lean surface's batches, put end to end, against the immediate path's walk
// over the cells: the same strips, and per vertex the same position, colour (c / 255)
// and normal, bit for bit; across batch ends, windows, steps and missing points.
#include "plot/SurfaceStrips.h"

#include "grid/MissingValue.h"
#include "tests/plot/PlotTestGrid.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace psiview;

namespace {

using LitVertex = SurfaceStrips::LitVertex;

// The colour must be divided as floats, just like this, because the results are compared by their
// bits and another way of scaling could differ in the last one.
LitVertex Vertex(const Vec3 &p, const ColorRGB &c, const Vec3 &n) {
  return {{p.x, p.y, p.z}, {c.R / 255.0f, c.G / 255.0f, c.B / 255.0f}, {n.x, n.y, n.z}};
}

// The frame as the immediate path sends it: quad strips of vertices.
std::vector<std::vector<LitVertex>> ImmediateStrips(const PlotView &view) {
  std::vector<std::vector<LitVertex>> strips;
  const LatticeRange cols = SurfaceColumns(view), rows = SurfaceRows(view);
  const PlotCoordinates at(view);
  for (std::int64_t iy = rows.From; !cols.Empty() && iy <= rows.To; iy += rows.Step) {
    std::vector<LitVertex> strip;
    // Closes the strip being built. Empty strips are dropped, so a run of missing points, or one
    // at the edge of a row, adds nothing to the list.
    auto end = [&] {
      if (!strip.empty())
        strips.push_back(std::move(strip));
      // A moved-from vector has unspecified contents; clearing it makes it usable for the next
      // strip.
      strip.clear();
    };
    for (std::int64_t ix = cols.From; ix <= cols.To; ix += cols.Step) {
      // A pair with a missing point is skipped and cuts the strip; the next whole pair starts a
      // new one.
      if (!IsWholePair(at, *view.Cells, ix, iy, cols.Step)) {
        end();
        continue;
      }
      const SurfacePair p = MakeSurfacePair(at, *view.Cells, ix, iy, cols.Step);
      // Low goes before High and both carry the pair's normal, so every strip has an even number
      // of vertices.
      strip.push_back(Vertex(p.Low, p.LowColor, p.Normal));
      strip.push_back(Vertex(p.High, p.HighColor, p.Normal));
    }
    // Closing here keeps a strip from running on into the next row.
    end();
  }
  return strips;
}

// Expands the batches in order and copies out their strips, with the batch count returned through
// the second parameter. Runs are not joined, so a strip split between two batches would show up as
// a wrong number of strips.
std::vector<std::vector<LitVertex>> LeanStrips(const SurfaceStrips &surface, std::size_t &batches) {
  std::vector<std::vector<LitVertex>> strips;
  std::vector<LitVertex> buffer(surface.BatchVertices());
  std::vector<SurfaceStrips::Strip> runs;
  batches = surface.BatchCount();
  for (std::size_t b = 0; b < batches; ++b) {
    // The buffer and the run list are reused for each batch. The strips must be copied out before
    // the next call, and the call has to replace the old runs, or earlier ones would be collected
    // again.
    const std::size_t n = surface.ExpandBatch(b, buffer.data(), runs);
    EXPECT_LE(n, buffer.size());
    for (const SurfaceStrips::Strip &r : runs)
      strips.emplace_back(buffer.begin() + r.First, buffer.begin() + r.First + r.Count);
  }
  return strips;
}

// Stricter than ==: 0.0 and -0.0 count as different, while two NaNs with the same bits count as
// equal.
bool SameBits(const float (&a)[3], const float (&b)[3]) {
  for (int i = 0; i < 3; ++i)
    if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i]))
      return false;
  return true;
}

bool SameBits(const LitVertex &a, const LitVertex &b) {
  return SameBits(a.Position, b.Position) && SameBits(a.Color, b.Color) &&
         SameBits(a.Normal, b.Normal);
}

// MinBatches is a lower bound, there to show that a case really crosses batch ends; 0 marks the
// cases that may draw nothing.
struct StripCase {
  const char *Name;
  int Nx, Ny;
  IndexWindow Window; // IxTo/IyTo of -1 stand for the grid's last index
  std::int32_t Step;
  bool Holes;
  std::size_t MinBatches;
};

class SurfaceStripsTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(SurfaceStripsTest, BatchesEndToEndAreTheImmediateStrips) {
  const StripCase &c = GetParam();
  const PlotTestGrid g(-2, 3, c.Nx, -1, 2, c.Ny, [&c](int ix, int iy) {
    // Takes out one point in eleven along each row, shifted from row to row: columns 0, 11, 22 in
    // row 0, but 9, 20, 31 in row 1. Strips therefore break at different places in neighbouring
    // rows.
    if (c.Holes && (ix * 7 + iy * 3) % 11 == 0)
      return kMissingValue;
    return static_cast<float>(std::sin(0.37 * ix) * std::cos(0.21 * iy) - 0.1);
  });
  PlotView v = g.View(2, c.Step);
  v.Range.Index = c.Window;
  // Only a negative end is replaced, so -1 on 9 columns becomes 8. An end past the grid, such as
  // 400 on 60 columns, stays as it is and is left to the code under test.
  if (v.Range.Index.IxTo < 0)
    v.Range.Index.IxTo = c.Nx - 1;
  if (v.Range.Index.IyTo < 0)
    v.Range.Index.IyTo = c.Ny - 1;
  v.Range.XMid = 0.4;
  v.Range.YMid = 0.3;
  v.ScaleFactor = 2.5;
  for (bool psi2 : {false, true}) {
    v.ShowPsi2 = psi2;
    SurfaceStrips surface;
    surface.Build(v);
    std::size_t batches = 0;
    const auto lean = LeanStrips(surface, batches);
    const auto immediate = ImmediateStrips(v);
    EXPECT_GE(batches, c.MinBatches) << c.Name;
    // The sizes are asserted, not just expected, because the loops below index both lists with the
    // same counters.
    ASSERT_EQ(lean.size(), immediate.size()) << c.Name;
    std::size_t vertices = 0;
    for (std::size_t s = 0; s < lean.size(); ++s) {
      ASSERT_EQ(lean[s].size(), immediate[s].size()) << c.Name << ": strip " << s;
      for (std::size_t k = 0; k < lean[s].size(); ++k)
        ASSERT_TRUE(SameBits(lean[s][k], immediate[s][k]))
            << c.Name << ": strip " << s << " vertex " << k;
      vertices += lean[s].size();
    }
    EXPECT_EQ(surface.VertexCount(), vertices) << c.Name;
    // There is a last normal exactly when something was drawn, and it is the one of the final
    // vertex of the final strip.
    ASSERT_EQ(surface.HasLastNormal(), !immediate.empty()) << c.Name;
    if (!immediate.empty()) {
      const float *n = immediate.back().back().Normal;
      EXPECT_TRUE(surface.LastNormal().x == n[0] && surface.LastNormal().y == n[1] &&
                  surface.LastNormal().z == n[2])
          << c.Name;
    }
  }
}

// The empty window runs from column 4 back to column 2. It and the single row check that a build
// with nothing to draw is handled.
INSTANTIATE_TEST_SUITE_P(
    Grids, SurfaceStripsTest,
    ::testing::Values(
        StripCase{"small whole grid", 9, 7, {0, -1, 0, -1}, 1, false, 1},
        StripCase{"several batches, holes", 300, 250, {0, -1, 0, -1}, 1, true, 4},
        StripCase{"strips longer than a batch", 20000, 4, {0, -1, 0, -1}, 1, true, 3},
        StripCase{"inner window, step 3, holes", 400, 300, {7, 390, 5, 280}, 3, true, 1},
        StripCase{"window beyond the array, step 2", 60, 50, {-3, 400, -1, 400}, 2, true, 1},
        StripCase{"empty window", 6, 5, {4, 2, 0, -1}, 1, false, 0},
        StripCase{"single row", 6, 1, {0, -1, 0, -1}, 1, false, 0}));

TEST(SurfaceStripsMemory, EightBytesAPointAndNothingAfterRelease) {
  const PlotTestGrid g(0, 1, 200, 0, 1, 150);
  SurfaceStrips surface;
  surface.Build(g.View(2, 1));
  // The memory follows the grid's 200 * 150 = 30000 points, not the vertices, which are expanded
  // into the caller's buffer and would take nine floats each.
  EXPECT_EQ(surface.MemoryBytes(), sizeof(GridCell) * 200u * 150u);
  surface.Release();
  EXPECT_EQ(surface.MemoryBytes(), 0u);
  EXPECT_EQ(surface.VertexCount(), 0u);
  EXPECT_EQ(surface.BatchCount(), 0u);
}

} // namespace
