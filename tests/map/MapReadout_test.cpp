// The read-out under the pointer names the cell whose area holds the pixel.
#include "map/MapReadout.h"

#include "tests/plot/PlotTestGrid.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(MapCellAt, NamesTheCellUnderEveryPixelOfTheFrame) {
  // Points are 0.5 apart in x and 1 apart in y. The value ix - 2 iy takes both signs, so the
  // squares checked below differ from the plain values.
  const PlotTestGrid grid(-1, 1, 5, 10, 12, 3, [](int ix, int iy) { return ix - 2.0f * iy; });
  PlotView view = grid.View();
  view.ShowPsi2 = true;
  const MapLattice lattice(view);
  const PixelRect frame = FitFrame(lattice.Extent(), 300, 200, {});
  const MapCamera camera = FitCamera(lattice.Extent(), frame);
  const double cellW = (frame.X1 - frame.X0) / 5, cellH = (frame.Y1 - frame.Y0) / 3;
  // Sampling starts at the centre of the pixel that holds the frame's corner and takes every third
  // pixel. That first centre can lie just before the frame's edge, which is why such positions are
  // skipped below.
  for (double py = std::floor(frame.Y0) + 0.5; py < frame.Y1; py += 3)
    for (double px = std::floor(frame.X0) + 0.5; px < frame.X1; px += 3) {
      const GridPick pick = MapCellAt(view, lattice, camera, frame, px, py);
      if (px < frame.X0 || py < frame.Y0)
        continue;
      ASSERT_TRUE(pick.Found) << px << " " << py;
      // The cast cuts towards zero, which equals rounding down here because positions before the
      // frame were skipped.
      EXPECT_EQ(pick.Ix, static_cast<std::int64_t>((px - frame.X0) / cellW));
      EXPECT_EQ(pick.Iy, static_cast<std::int64_t>((py - frame.Y0) / cellH));
      EXPECT_DOUBLE_EQ(pick.X, -1 + 0.5 * pick.Ix);
      EXPECT_DOUBLE_EQ(pick.Y, 10 + 1.0 * pick.Iy);
      // For ix 1 and iy 2 the value is -3 and the read-out shows 9.
      const double v = pick.Ix - 2.0 * pick.Iy;
      EXPECT_DOUBLE_EQ(pick.Value, v * v);
    }
  EXPECT_FALSE(MapCellAt(view, lattice, camera, frame, frame.X0 - 1, frame.Y0 + 5).Found);
  EXPECT_FALSE(MapCellAt(view, lattice, camera, frame, frame.X0 + 5, frame.Y1 + 0.5).Found);
}

TEST(MapCellAt, OutsideTheMapAfterAPanFindsNothing) {
  const PlotTestGrid grid(0, 1, 2, 0, 1, 2);
  const PlotView view = grid.View();
  const MapLattice lattice(view);
  // The extent -0.5..1.5 over 100 pixels makes each cell 50 pixels wide. After the pan column 0
  // covers pixels 60 to 110, so pixel 30 is inside the frame but off the map, while 70 is in
  // column 0.
  const PixelRect frame{0, 0, 100, 100};
  MapCamera camera = FitCamera(lattice.Extent(), frame);
  PanBy(camera, 60, 0); // the map's left edge now at pixel 60
  EXPECT_FALSE(MapCellAt(view, lattice, camera, frame, 30, 50).Found);
  const GridPick pick = MapCellAt(view, lattice, camera, frame, 70, 50);
  ASSERT_TRUE(pick.Found);
  EXPECT_EQ(pick.Ix, 0);
}

// On a decade scale a cell whose shown value is not positive reads as a missing one
// (NaN, which the readout names "brak"); the others read their shown value.
TEST(MapCellAt, ReadsWhatTheDecadeScaleLeavesOutAsMissing) {
  const PlotTestGrid grid(-1, 1, 5, 10, 12, 3, [](int ix, int iy) { return ix - 2.0f * iy; });
  // Cell (0, 1) holds -2: missing as it stands, but 4 when squared. With squares just the zeros
  // stay missing, at (0, 0), (2, 1) and (4, 2).
  for (const bool psi2 : {false, true}) {
    PlotView view = grid.View();
    view.ShowPsi2 = psi2;
    view.PositiveOnly = true;
    const MapLattice lattice(view);
    const PixelRect frame = FitFrame(lattice.Extent(), 300, 200, {});
    const MapCamera camera = FitCamera(lattice.Extent(), frame);
    const double cellW = (frame.X1 - frame.X0) / 5, cellH = (frame.Y1 - frame.Y0) / 3;
    for (int ix = 0; ix < 5; ++ix)
      for (int iy = 0; iy < 3; ++iy) {
        const GridPick pick = MapCellAt(view, lattice, camera, frame, frame.X0 + (ix + 0.5) * cellW,
                                        frame.Y0 + (iy + 0.5) * cellH);
        // A missing value still counts as found: Found tells whether a cell lies under the pixel,
        // and NaN in Value tells that it has nothing to show.
        ASSERT_TRUE(pick.Found);
        ASSERT_EQ(pick.Ix, ix);
        ASSERT_EQ(pick.Iy, iy);
        const double v = ix - 2.0 * iy, shown = psi2 ? v * v : v;
        if (shown > 0)
          EXPECT_DOUBLE_EQ(pick.Value, shown) << ix << " " << iy;
        else
          EXPECT_TRUE(std::isnan(pick.Value)) << ix << " " << iy << (psi2 ? " squared" : "");
      }
  }
}

} // namespace
