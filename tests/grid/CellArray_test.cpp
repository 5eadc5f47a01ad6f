// The cell array: zeroed cells addressed [ix][iy], and blocks that cannot be had
// refused before anything is written.
#include "grid/CellArray.h"
#include "grid/MemoryBudget.h"
#include "grid/PsiError.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace psiview;

namespace {

TEST(CellArray, StartsZeroedAndRowsAreContiguous) {
  CellArray cells = CellArray::Allocate(3, 4);
  ASSERT_TRUE(cells.IsAllocated());
  EXPECT_EQ(cells.Size(), 12u);
  for (int ix = 0; ix < 3; ++ix)
    for (int iy = 0; iy < 4; ++iy) {
      EXPECT_EQ(cells[ix][iy].Value, 0.0f);
      EXPECT_EQ(cells[ix][iy].Color, ColorRGB{});
    }
  EXPECT_EQ(&cells[1][0], &cells[0][3] + 1);
  cells.Release();
  EXPECT_FALSE(cells.IsAllocated());
}

// Small arrays and ones large enough to be mapped from the kernel (more than a huge
// page of cells or of parts): zeroed throughout, the parts of a complex one behind each
// other, every cell and part writable.
TEST(CellArray, LargeAndSmallArraysStartZeroedAndCanBeWrittenThroughout) {
  struct Case {
    std::int32_t nx, ny;
    bool complex;
  };
  for (const Case c : {Case{3, 4, false}, Case{3, 4, true}, Case{700, 600, false},
                       Case{700, 600, true}, Case{1, 300000, true}}) {
    CellArray cells = CellArray::Allocate(c.nx, c.ny, c.complex);
    const std::string where = std::to_string(c.nx) + " x " + std::to_string(c.ny);
    ASSERT_EQ(cells.Size(), static_cast<std::size_t>(c.nx) * c.ny) << where;
    ASSERT_EQ(cells.IsComplex(), c.complex) << where;
    std::size_t nonzero = 0;
    for (std::size_t i = 0; i < cells.Size(); ++i)
      nonzero += cells.Data()[i].Value != 0.0f || !(cells.Data()[i].Color == ColorRGB{});
    if (c.complex) {
      EXPECT_EQ(cells.Im(), cells.Re() + cells.Size()) << where;
      for (std::size_t i = 0; i < 2 * cells.Size(); ++i)
        nonzero += cells.Re()[i] != 0.0f;
    }
    EXPECT_EQ(nonzero, 0u) << where;
    EXPECT_EQ(&cells[c.nx - 1][c.ny - 1], cells.Data() + cells.Size() - 1) << where;
    cells[c.nx - 1][c.ny - 1] = GridCell{1.0f, ColorRGB{1, 2, 3}};
    if (c.complex)
      cells.Im()[cells.Size() - 1] = 2.0f;
    cells.Release();
    EXPECT_FALSE(cells.IsAllocated()) << where;
    EXPECT_EQ(cells.Data(), nullptr) << where;
  }
}

TEST(CellArray, ZeroAndNegativeCountsGiveAnEmptyButAllocatedArray) {
  const CellArray empty = CellArray::Allocate(5, 0);
  EXPECT_TRUE(empty.IsAllocated());
  EXPECT_EQ(empty.Size(), 0u);
  const CellArray negative = CellArray::Allocate(-3, 7);
  EXPECT_TRUE(negative.IsAllocated());
  EXPECT_EQ(negative.Nx(), 0);
}

TEST(CellArray, BlocksBeyondTheMemoryBudgetAreRefused) {
  // The kernel would grant such a block lazily and end the process once it is written.
  const std::size_t cells = LargeBlockBudget() / sizeof(GridCell);
  const std::size_t ny = cells / 2 + 1;
  if (ny > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    GTEST_SKIP() << "the budget exceeds what two rows of 32-bit counts can ask for";
  EXPECT_THROW(CellArray::Allocate(2, static_cast<std::int32_t>(ny)), PsiError);
  EXPECT_THROW(CellArray::Allocate(2000000000, 2000000000), PsiError);
  try {
    CellArray::Allocate(2000000000, 2000000000);
  } catch (const PsiError &e) {
    EXPECT_NE(std::string(e.what()).find("2000000000 x 2000000000"), std::string::npos);
  }
}

} // namespace
