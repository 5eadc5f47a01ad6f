// The map's texels are the cells' colours exactly, missing and left-out cells clear,
// the step and window followed; the sampling of them nearest and smooth.
#include "map/MapImage.h"

#include "tests/plot/PlotTestGrid.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// A limit of 4 texels cannot hold 6 columns, so the map is split. Each tile is checked on its own,
// which shows that colours do not shift where tiles meet.
TEST(MapTexels, AreTheCellsColoursAndClearWhereMissing) {
  PlotTestGrid grid(0, 5, 6, 0, 3, 4);
  grid.Cells[2][1].Value = std::numeric_limits<float>::quiet_NaN();
  const PlotView view = grid.View();
  const MapLattice lattice(view);
  const std::vector<MapTile> tiles = PlanTiles(lattice.Columns(), lattice.Rows(), 4);
  ASSERT_GT(tiles.size(), 1u);
  for (const MapTile &t : tiles) {
    const std::vector<std::uint8_t> texels = MapTexels(view, lattice, t);
    ASSERT_EQ(texels.size(), static_cast<std::size_t>(t.TexW * t.TexH * 4));
    for (std::int64_t j = 0; j < t.TexH; ++j)
      for (std::int64_t i = 0; i < t.TexW; ++i) {
        // Texel (0, 0) of a tile belongs to lattice point (TexI0, TexJ0). The view shows the whole
        // grid at step 1, so lattice and cell indices are the same here.
        const int ix = static_cast<int>(t.TexI0 + i), iy = static_cast<int>(t.TexJ0 + j);
        // Texels lie row by row, x fastest, in 4 bytes each: red, green, blue, alpha.
        const std::uint8_t *p = texels.data() + (j * t.TexW + i) * 4;
        if (ix == 2 && iy == 1) {
          // No background was passed, so a missing cell is fully transparent.
          EXPECT_EQ(TexelRgba({p[0], p[1], p[2], p[3]}), TexelRgba({0, 0, 0, 0}));
        } else {
          const ColorRGB c = PlotTestGrid::CellColor(ix, iy);
          EXPECT_EQ(TexelRgba({p[0], p[1], p[2], p[3]}), TexelRgba({c.R, c.G, c.B, 255}))
              << ix << " " << iy;
        }
      }
  }
}

// A point the view leaves out (missing, or on a decade scale not positive as shown)
// shows the background as a missing cell does; every other cell its colour.
TEST(MapTexels, ShowTheBackgroundWhereTheViewLeavesThePointOut) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float Value;
    bool Psi2, PositiveOnly;
    bool Background;
  };
  // The test for a positive value applies to what is shown, not to what is stored: -2.5 is left
  // out on a decade scale, but squared it is 6.25 and gets its colour. 0 stays out even when
  // squared, and -0 is treated like 0. On a linear scale both 0 and -2.5 are drawn, so NaN alone
  // gives background there.
  const Case cases[] = {{kNan, false, false, true},   {kNan, false, true, true},
                        {0.0f, false, true, true},    {-0.0f, false, true, true},
                        {-2.5f, false, true, true},   {0.0f, true, true, true},
                        {-2.5f, true, true, false},   {1e-3f, false, true, false},
                        {-2.5f, false, false, false}, {0.0f, false, false, false}};
  const TexelRgba background{10, 20, 30, 255};
  for (const Case &c : cases) {
    PlotTestGrid grid(0, 5, 6, 0, 3, 4);
    grid.Cells[2][1].Value = c.Value;
    PlotView view = grid.View();
    view.ShowPsi2 = c.Psi2;
    view.PositiveOnly = c.PositiveOnly;
    const MapLattice lattice(view);
    // 4096 is far above 6 by 4, so the first tile is the whole map and a texel's index is simply
    // iy * 6 + ix.
    const MapTile whole = PlanTiles(lattice.Columns(), lattice.Rows(), 4096)[0];
    const std::vector<std::uint8_t> texels = MapTexels(view, lattice, whole, background);
    for (int iy = 0; iy < 4; ++iy)
      for (int ix = 0; ix < 6; ++ix) {
        const std::uint8_t *p = texels.data() + static_cast<std::size_t>(iy * 6 + ix) * 4;
        const ColorRGB cell = PlotTestGrid::CellColor(ix, iy);
        const TexelRgba expected = ix == 2 && iy == 1 && c.Background
                                       ? background
                                       : TexelRgba{cell.R, cell.G, cell.B, 255};
        EXPECT_EQ(TexelRgba({p[0], p[1], p[2], p[3]}), expected)
            << c.Value << (c.Psi2 ? " squared" : "") << (c.PositiveOnly ? " on decades" : "")
            << " at " << ix << " " << iy;
      }
  }
}

TEST(MapTexels, FollowTheStepAndTheWindowOnManyThreads) {
  const PlotTestGrid grid(0, 99, 100, 0, 599, 600);
  PlotView view = grid.View(0, 2);
  // Columns 3 to 90 and rows 10 to 599, both taken in steps of 2 from their first index: 3, 5, ...
  // 89 and 10, 12, ... 598. The upper ends are not hit, so the lattice must stop before them.
  view.Range.Index = {3, 90, 10, 599};
  const MapLattice lattice(view);
  const MapTile whole = PlanTiles(lattice.Columns(), lattice.Rows(), 4096)[0];
  // Four threads share the rows; each texel must still land at its own place.
  const std::vector<std::uint8_t> texels = MapTexels(view, lattice, whole, {0, 0, 0, 0}, 4);
  for (std::int64_t j = 0; j < lattice.Rows(); ++j)
    for (std::int64_t i = 0; i < lattice.Columns(); ++i) {
      const ColorRGB c =
          PlotTestGrid::CellColor(3 + 2 * static_cast<int>(i), 10 + 2 * static_cast<int>(j));
      const std::uint8_t *p = texels.data() + (j * lattice.Columns() + i) * 4;
      // ASSERT rather than EXPECT, so that a shifted layout fails once and not for thousands of
      // texels.
      ASSERT_EQ(TexelRgba({p[0], p[1], p[2], p[3]}), TexelRgba({c.R, c.G, c.B, 255}));
    }
}

TEST(SampleMap, NearestGivesTheCellAndBilinearBlendsBetweenCentres) {
  PlotTestGrid grid(0, 2, 3, 0, 1, 2);
  grid.Cells[1][0].Color = {100, 0, 40};
  grid.Cells[2][0].Color = {200, 100, 40};
  grid.Cells[0][0].Value = std::numeric_limits<float>::quiet_NaN();
  const PlotView view = grid.View();
  const MapLattice lattice(view);
  const auto texels = MapTexels(view, lattice, PlanTiles(3, 2, 16)[0]);
  EXPECT_EQ(SampleMap(texels, lattice, 1.4, 0.2, MapSampling::Nearest),
            TexelRgba({100, 0, 40, 255}));
  EXPECT_EQ(SampleMap(texels, lattice, 1.6, -0.3, MapSampling::Nearest),
            TexelRgba({200, 100, 40, 255}));
  // 0.2 rounds to the missing cell, whose clear texel is returned as it is; no neighbour's colour
  // fills in.
  EXPECT_EQ(SampleMap(texels, lattice, 0.2, 0, MapSampling::Nearest), TexelRgba({0, 0, 0, 0}));
  // Column 3 would be a fourth one. A point outside the map is clear here and does not take the
  // edge cell's colour.
  EXPECT_EQ(SampleMap(texels, lattice, 3, 0, MapSampling::Nearest), TexelRgba({0, 0, 0, 0}));
  // A quarter of the way from x = 1 to x = 2 on row 0.
  EXPECT_EQ(SampleMap(texels, lattice, 1.25, 0, MapSampling::Bilinear),
            TexelRgba({125, 25, 40, 255}));
  // Half way to the missing cell: half its weight is background.
  EXPECT_EQ(SampleMap(texels, lattice, 0.5, 0, MapSampling::Bilinear), TexelRgba({50, 0, 20, 128}));
  // Beyond the last centre the edge texel holds.
  EXPECT_EQ(SampleMap(texels, lattice, 2.4, -0.4, MapSampling::Bilinear),
            TexelRgba({200, 100, 40, 255}));
}

} // namespace
