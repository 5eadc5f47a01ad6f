// Thinned reads: every k-th point of each row and column straight from the file, the
// same values as a full read at those points, on any thread count; a file that ends
// early keeps the cells before the stop.
#include "grid/ValueLoader.h"

#include "GridTestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace psiview;

namespace {

// nx x ny points of x, y, Psi (x fastest) under a two-line header; `cut` points fewer.
std::string Grid(const TempFolder &folder, int nx, int ny, int cut = 0) {
  std::string text = "#!/usr/bin/psi\n# x y Psi\n";
  char line[96];
  for (int k = 0; k < nx * ny - cut; ++k) {
    std::snprintf(line, sizeof line, "%d %d %.7e\n", k % nx, k / nx, 0.001 * k - 1.5);
    text += line;
    if (k % nx == nx - 1)
      text += "\n"; // a blank line between rows, as plotting programs write them
  }
  return folder.Write("grid.dat", text);
}

struct ThinCase {
  int Nx, Ny, Step;
  unsigned Threads;
};

class LoadThinned : public ::testing::TestWithParam<ThinCase> {};

TEST_P(LoadThinned, CellsHoldTheFullReadsValuesAtTheLatticePoints) {
  const ThinCase c = GetParam();
  TempFolder folder;
  const std::string path = Grid(folder, c.Nx, c.Ny);
  CellArray full;
  ASSERT_TRUE(LoadValuesStream(path, 2, 3, 3, c.Nx, c.Ny, full).Complete());
  const int tx = (c.Nx - 1) / c.Step + 1, ty = (c.Ny - 1) / c.Step + 1;
  CellArray thin = CellArray::Allocate(tx, ty);
  const LoadReport r = LoadValuesThinned(ChunkFile(path), 2, 3, 3, c.Nx, c.Step, thin, c.Threads);
  EXPECT_TRUE(r.Complete());
  EXPECT_EQ(r.PointsExpected, std::int64_t{tx} * ty);
  for (int iy = 0; iy < ty; ++iy)
    for (int ix = 0; ix < tx; ++ix)
      ASSERT_EQ(thin[ix][iy].Value,
                full[std::ptrdiff_t{ix} * c.Step][std::ptrdiff_t{iy} * c.Step].Value)
          << ix << "," << iy;
}

TEST_P(LoadThinned, ShortFileKeepsTheLatticePointsBeforeTheStop) {
  const ThinCase c = GetParam();
  TempFolder folder;
  const int cut = c.Nx * c.Ny / 3;
  const std::string path = Grid(folder, c.Nx, c.Ny, cut);
  CellArray full;
  const LoadReport fr = LoadValuesStream(path, 2, 3, 3, c.Nx, c.Ny, full);
  ASSERT_FALSE(fr.Complete());
  const int tx = (c.Nx - 1) / c.Step + 1, ty = (c.Ny - 1) / c.Step + 1;
  CellArray thin = CellArray::Allocate(tx, ty);
  const LoadReport r = LoadValuesThinned(ChunkFile(path), 2, 3, 3, c.Nx, c.Step, thin, c.Threads);
  EXPECT_FALSE(r.Complete());
  std::int64_t kept = 0;
  for (int iy = 0; iy < ty; ++iy)
    for (int ix = 0; ix < tx; ++ix) {
      const std::int64_t point = std::int64_t{iy} * c.Step * c.Nx + std::int64_t{ix} * c.Step;
      const float expected =
          point < fr.PointsRead
              ? full[std::ptrdiff_t{ix} * c.Step][std::ptrdiff_t{iy} * c.Step].Value
              : 0.0f;
      ASSERT_EQ(thin[ix][iy].Value, expected) << ix << "," << iy;
      kept += point < fr.PointsRead;
    }
  EXPECT_EQ(r.PointsRead, kept);
  EXPECT_EQ(r.StopLine, fr.StopLine);
}

INSTANTIATE_TEST_SUITE_P(Steps, LoadThinned,
                         ::testing::Values(ThinCase{7, 5, 1, 1}, ThinCase{7, 5, 2, 1},
                                           ThinCase{301, 203, 3, 1}, ThinCase{301, 203, 3, 2},
                                           ThinCase{301, 203, 4, 7}, ThinCase{300, 200, 10, 15},
                                           ThinCase{5, 9, 7, 2}));

} // namespace
