// The example files in the tree load completely through the ordinary load.
#include "grid/GridSources.h"
#include "grid/HeaderScan.h"
#include "grid/ValueLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace psiview;

namespace {

// The path is joined as plain text, so the trailing slash has to stay for the file names below to
// be appended.
const std::string kExamples = std::string(PSIVIEW_SOURCE_DIR) + "/examples/";

TEST(Examples, HeaderGridFileLoads) {
  const std::string path = kExamples + "oscillator-header.dat";
  const auto info = ScanHeader(path);
  // An assertion, because the lines below dereference info, which is empty when the scan fails.
  ASSERT_TRUE(info && info->HeaderHasGrid);
  EXPECT_EQ(info->ColumnCount, 3);
  const GridParam grid = ParseHeaderGrid(path);
  EXPECT_EQ(grid.nx, 101);
  EXPECT_EQ(grid.ny, 101);
  EXPECT_EQ(grid.xmax, 5.0);
  CellArray cells;
  // The counts come from the header, so Complete() ties the file's rows to the claimed 101 x 101 =
  // 10201 points.
  EXPECT_TRUE(LoadValues(path, info->HeaderLineCount, 3, 3, grid.nx, grid.ny, cells).Complete());
}

TEST(Examples, SideFileGridLoads) {
  const std::string path = kExamples + "oscillator-par/oscillator.dat";
  const auto info = ScanHeader(path);
  ASSERT_TRUE(info && !info->HeaderHasGrid);
  // GridFilePath names 2d-grid.par in the data file's own folder.
  ASSERT_TRUE(std::filesystem::exists(GridFilePath(path)));
  const GridParam grid = ReadGridFile(GridFilePath(path));
  EXPECT_EQ(grid.dim, 2);
  CellArray cells;
  EXPECT_TRUE(LoadValues(path, info->HeaderLineCount, 3, 3, grid.nx, grid.ny, cells).Complete());
}

} // namespace
