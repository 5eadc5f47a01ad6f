// Unread cells become holes; a y-fastest read turns into the grid's order.
#include "grid/CellPlacement.h"
#include "grid/MissingValue.h"

#include <gtest/gtest.h>

using namespace psiview;

namespace {

TEST(CellPlacement, CellsFromThePointsReadOnAreMissing) {
  CellArray cells = CellArray::Allocate(3, 2);
  // Each value is the point's own number in file order, x fastest, so a cell that keeps its value
  // shows which point it stands for: [2][0] holds 2 and [0][1] holds 3.
  for (std::int32_t ix = 0; ix < 3; ++ix)
    for (std::int32_t iy = 0; iy < 2; ++iy)
      cells[ix][iy].Value = static_cast<float>(ix + 3 * iy);
  MarkUnreadMissing(cells, 4); // points 0..3 read: (0,0) (1,0) (2,0) (0,1)
  EXPECT_EQ(cells[2][0].Value, 2.0f);
  EXPECT_EQ(cells[0][1].Value, 3.0f);
  EXPECT_TRUE(IsMissing(cells[1][1].Value));
  EXPECT_TRUE(IsMissing(cells[2][1].Value));
  // With no points read even the first cell becomes a hole, although the call before had kept it.
  MarkUnreadMissing(cells, 0);
  EXPECT_TRUE(IsMissing(cells[0][0].Value));
}

TEST(CellPlacement, TransposedCellsSwapTheIndices) {
  // Large enough to cross the blocks the copy goes by.
  const std::int32_t nx = 70, ny = 131;
  CellArray fileOrder = CellArray::Allocate(ny, nx); // y fastest: ny points per "row"
  // The value encodes both indices, since b stays below 1000, and the largest, 130069, is still
  // exact in a float. After the turn cells[2][5] must hold 5002.
  for (std::int32_t a = 0; a < ny; ++a)
    for (std::int32_t b = 0; b < nx; ++b)
      fileOrder[a][b].Value = static_cast<float>(a * 1000 + b);
  const CellArray cells = TransposedCells(fileOrder);
  ASSERT_EQ(cells.Nx(), nx);
  ASSERT_EQ(cells.Ny(), ny);
  for (std::int32_t ix = 0; ix < nx; ++ix)
    for (std::int32_t iy = 0; iy < ny; ++iy)
      ASSERT_EQ(cells[ix][iy].Value, static_cast<float>(iy * 1000 + ix)) << ix << "," << iy;
}

TEST(CellPlacement, TransposedGridExchangesTheAxes) {
  // The two axes differ in count and in both limits, so a field left on its old axis fails a
  // check.
  const GridParam t = TransposedGrid(GridParam(-2, 2, 5, 0, 1, 3, 0, 0, 0));
  EXPECT_EQ(t.nx, 3);
  EXPECT_EQ(t.xmin, 0.0);
  EXPECT_EQ(t.xmax, 1.0);
  EXPECT_EQ(t.ny, 5);
  EXPECT_EQ(t.ymin, -2.0);
  EXPECT_EQ(t.ymax, 2.0);
  EXPECT_EQ(t.dim, 2);
}

} // namespace
