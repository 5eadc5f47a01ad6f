// The shown lattice: its points, the cells' extent with the step, reversed and
// single-row grids, and which cell holds a data point.
#include "map/MapLattice.h"

#include "tests/plot/PlotTestGrid.h"

#include <gtest/gtest.h>

namespace {

TEST(MapLattice, FollowsTheWindowAndTheStep) {
  const PlotTestGrid grid(0, 9, 10, 0, 4, 5);
  PlotView view = grid.View(0, 3);
  // The index window is walked from its lower ends in steps of 3: ix 10 would pass 8 and iy 6
  // would pass 4, which leaves three columns and two rows.
  view.Range.Index = {1, 8, 0, 4};
  const MapLattice lattice(view);
  ASSERT_EQ(lattice.Columns(), 3); // ix 1, 4, 7
  ASSERT_EQ(lattice.Rows(), 2);    // iy 0, 3
  EXPECT_EQ(lattice.Ix(2), 7);
  EXPECT_EQ(lattice.Iy(1), 3);
  EXPECT_DOUBLE_EQ(lattice.X(1), 4);
  EXPECT_DOUBLE_EQ(lattice.CellX(), 3);
  const DataRect e = lattice.Extent();
  // Cells reach half a step, 1.5, beyond the outermost points: 1 - 1.5 and 7 + 1.5 in x, 0 - 1.5
  // and 3 + 1.5 in y.
  EXPECT_DOUBLE_EQ(e.X0, -0.5);
  EXPECT_DOUBLE_EQ(e.X1, 8.5);
  EXPECT_DOUBLE_EQ(e.Y0, -1.5);
  EXPECT_DOUBLE_EQ(e.Y1, 4.5);
}

TEST(MapLattice, ReversedGridKeepsAnOrderedExtent) {
  const PlotTestGrid grid(3, 0, 4, 0, 1, 2);
  const MapLattice lattice(grid.View());
  // The step keeps its sign while the extent is put in order, so 2.6 lies 0.4 steps after the
  // first point and belongs to column 0.
  EXPECT_DOUBLE_EQ(lattice.CellX(), -1);
  const DataRect e = lattice.Extent();
  EXPECT_DOUBLE_EQ(e.X0, -0.5);
  EXPECT_DOUBLE_EQ(e.X1, 3.5);
  std::int64_t i = -1, j = -1;
  ASSERT_TRUE(lattice.CellAt(2.6, 0.9, i, j));
  EXPECT_EQ(i, 0); // x = 3 is the first column
  EXPECT_EQ(j, 1);
}

TEST(MapLattice, SingleRowGetsSquareCells) {
  const PlotTestGrid grid(0, 2, 5, 1, 1, 1);
  const MapLattice lattice(grid.View());
  ASSERT_EQ(lattice.Rows(), 1);
  // One row gives no step in y, so the step in x, 2 / 4 = 0.5, serves as the cell's height.
  EXPECT_DOUBLE_EQ(lattice.CellY(), 0.5);
  EXPECT_DOUBLE_EQ(lattice.Extent().Height(), 0.5);
}

TEST(MapLattice, CellAtNamesTheCellHoldingThePoint) {
  const PlotTestGrid grid(0, 4, 5, 0, 2, 3);
  const MapLattice lattice(grid.View());
  struct Case {
    double X, Y;
    bool Found;
    std::int64_t I, J;
  };
  // A shared edge belongs to the higher cell: 0.5 is already cell 1, and the far edges 4.5 and 2.5
  // lie outside.
  for (const Case c :
       {Case{0, 0, true, 0, 0}, Case{0.49, 0.49, true, 0, 0}, Case{0.5, 0.5, true, 1, 1},
        Case{3.9, 2.4, true, 4, 2}, Case{-0.51, 0, false, 0, 0}, Case{4.5, 0, false, 0, 0},
        Case{0, 2.5, false, 0, 0}}) {
    std::int64_t i = -1, j = -1;
    ASSERT_EQ(lattice.CellAt(c.X, c.Y, i, j), c.Found) << c.X << " " << c.Y;
    if (c.Found) {
      EXPECT_EQ(i, c.I);
      EXPECT_EQ(j, c.J);
    }
  }
}

TEST(MapLattice, IsEmptyWithoutData) {
  PlotView view;
  EXPECT_TRUE(MapLattice(view).Empty());
}

} // namespace
