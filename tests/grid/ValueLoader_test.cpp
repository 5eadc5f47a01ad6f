/*
 * Feeds small grid files to the loaders and checks two results side by side: the cells, and the
 * LoadReport that says how far the read came. The arguments after the path are the number of
 * header lines to skip, the 1-based column to keep, the count of numbers per point, and the grid's
 * nx and ny. Numbers are taken in sequence until nx * ny points are filled or something unreadable
 * ends the read; cells not reached stay 0. The report's counts and stop line then go into the
 * message functions, whose Polish texts are checked on reports filled in by hand.
 */
#include "grid/MissingValue.h"
#include "grid/PsiError.h"
#include "grid/ValueLoader.h"

#include "GridTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

using namespace psiview;

namespace {

// Flattens the grid with x running fastest, so an expected vector lists row iy = 0 first, then row
// 1. The cells themselves are indexed [ix][iy], the other way round.
std::vector<float> Values(const CellArray &cells) {
  std::vector<float> v;
  for (std::int32_t iy = 0; iy < cells.Ny(); ++iy)
    for (std::int32_t ix = 0; ix < cells.Nx(); ++ix)
      v.push_back(cells[ix][iy].Value);
  return v;
}

TEST(LoadValues, TwoByTwoLastColumnByDefault) {
  CellArray cells;
  const LoadReport r = LoadValues(GridData("three-columns.dat"), 1, 3, 3, 2, 2, cells);
  EXPECT_TRUE(r.Complete());
  EXPECT_EQ(r.PointsExpected, 4);
  EXPECT_EQ(r.PointsRead, 4);
  // 0 means that no line ended the read. Real stop lines count from 1 and include the skipped
  // header lines.
  EXPECT_EQ(r.StopLine, 0);
  EXPECT_EQ(cells[0][0].Value, 1.5f);
  EXPECT_EQ(cells[1][0].Value, 2.5f);
  EXPECT_EQ(cells[0][1].Value, 3.5f);
  EXPECT_EQ(cells[1][1].Value, 4.5f);
}

// Column 1 comes out as 0, 1, 0, 1, which pins both the counting of columns from 1 and the order
// in which points fill the grid: x first, then y.
TEST(LoadValues, TwoByTwoFirstColumnHoldsX) {
  CellArray cells;
  ASSERT_TRUE(LoadValues(GridData("three-columns.dat"), 1, 1, 3, 2, 2, cells).Complete());
  EXPECT_EQ(Values(cells), (std::vector<float>{0, 1, 0, 1}));
}

// Points are made up by counting numbers, not lines, so line breaks inside a point must not change
// the cells.
TEST(LoadValues, IrregularWrappingIsTheSame) {
  CellArray straight;
  CellArray wrapped;
  LoadValues(GridData("three-columns.dat"), 1, 3, 3, 2, 2, straight);
  const LoadReport r = LoadValues(GridData("three-columns-wrapped.dat"), 1, 3, 3, 2, 2, wrapped);
  EXPECT_TRUE(r.Complete());
  EXPECT_EQ(Values(wrapped), Values(straight));
}

TEST(LoadValues, CrLfFile) {
  CellArray cells;
  ASSERT_TRUE(LoadValues(GridData("crlf.dat"), 2, 3, 3, 2, 2, cells).Complete());
  // These values are exact in binary floating point, so comparing them with == needs no tolerance.
  EXPECT_EQ(Values(cells), (std::vector<float>{0.5f, 1.5f, -2.5f, 3.25f}));
}

// With ny = 0 there is nothing to read: 0 of 0 points counts as complete, and the array still has
// its 4 columns. IsAllocated tells this state from an array that was never set up.
TEST(LoadValues, DimensionOneHeaderGridAllocatesEmptyRows) {
  CellArray cells;
  const LoadReport r = LoadValues(GridData("header-dim1.dat"), 2, 2, 2, 4, 0, cells);
  EXPECT_TRUE(cells.IsAllocated());
  EXPECT_EQ(cells.Nx(), 4);
  EXPECT_EQ(cells.Size(), 0u);
  EXPECT_TRUE(r.Complete());
  EXPECT_EQ(r.PointsExpected, 0);
}

struct ColumnCase {
  int column;
  std::vector<float> values;
};

class LoadValuesColumn : public ::testing::TestWithParam<ColumnCase> {};

// A column outside 1..m is pulled into it, never read past a point's numbers.
TEST_P(LoadValuesColumn, ClampedIntoRange) {
  CellArray cells;
  ASSERT_TRUE(
      LoadValues(GridData("three-columns.dat"), 1, GetParam().column, 3, 2, 2, cells).Complete());
  EXPECT_EQ(Values(cells), GetParam().values);
}

// With 3 numbers per point, 0 and -4 become column 1 (the 0, 1, 0, 1 of x), while 4 and 99 become
// column 3. Column 2 is in range and shows that a valid choice is left alone.
INSTANTIATE_TEST_SUITE_P(Table, LoadValuesColumn,
                         ::testing::Values(ColumnCase{0, {0, 1, 0, 1}},
                                           ColumnCase{-4, {0, 1, 0, 1}},
                                           ColumnCase{2, {0, 0, 1, 1}},
                                           ColumnCase{4, {1.5f, 2.5f, 3.5f, 4.5f}},
                                           ColumnCase{99, {1.5f, 2.5f, 3.5f, 4.5f}}));

TEST(LoadValues, NoColumnsLoadsNothing) {
  TempFolder dir;
  const std::string path = dir.Write("d.dat", "# h\n\n1 2 3\n");
  CellArray cells;
  const LoadReport r = LoadValues(path, 1, 1, 0, 2, 1, cells);
  EXPECT_EQ(r.PointsRead, 0);
  EXPECT_FALSE(r.Complete());
  EXPECT_EQ(r.StopLine, 3);
  EXPECT_EQ(Values(cells), (std::vector<float>{0, 0}));
}

// A failed open comes back as Opened == false, so callers have to look at the report; no exception
// will tell them.
TEST(LoadValues, MissingFileIsReportedNotThrown) {
  TempFolder dir;
  CellArray cells;
  const LoadReport r = LoadValues(dir.Path("absent.dat"), 0, 1, 1, 3, 3, cells);
  EXPECT_FALSE(r.Opened);
  EXPECT_FALSE(r.Complete());
  EXPECT_NE(OpenFailedMessage(dir.Path("absent.dat")).find("absent.dat"), std::string::npos);
}

// The file itself loads well in other tests, so the size alone must cause the exception. The
// product, about 4.6e18, still fits a signed 64-bit count, but memory for that many cells cannot
// be had.
TEST(LoadValues, ImpossibleSizeThrowsBeforeReading) {
  CellArray cells;
  const auto big = std::numeric_limits<std::int32_t>::max();
  EXPECT_THROW(LoadValues(GridData("three-columns.dat"), 1, 3, 3, big, big, cells), PsiError);
  EXPECT_THROW(LoadValuesStream(GridData("three-columns.dat"), 1, 3, 3, big, big, cells), PsiError);
}

// One file text with the result it must give. values covers the whole grid, with 0 for points
// behind the stop; stopLine is 0 when the grid was filled.
struct StopCase {
  // Becomes part of the test's name through the lambda below the table, so it must be unique and
  // hold nothing but letters, digits and underscores, as GoogleTest demands.
  const char *name;
  std::string content;
  int column, perPoint, nx, ny;
  std::vector<float> values;
  std::int64_t pointsRead;
  std::int64_t stopLine;
};

class LoadValuesStop : public ::testing::TestWithParam<StopCase> {};

// Once a point fails, later good lines must not fill the grid. In "1 2", "3 x", "5 6" with column
// 2, the result is {2, 0, 0}: the 6 is not taken as the next value.
TEST_P(LoadValuesStop, StopsForGood) {
  const StopCase &c = GetParam();
  TempFolder dir;
  const std::string path = dir.Write("d.dat", c.content);
  // Cells, count and stop line must not depend on the number of threads, so a part of the file
  // read ahead of the failing point may leave no trace. 0 is an accepted thread count as well.
  for (unsigned threads : {0u, 1u, 2u, 4u}) {
    CellArray cells;
    const LoadReport r = LoadValues(path, 1, c.column, c.perPoint, c.nx, c.ny, cells, threads);
    EXPECT_EQ(Values(cells), c.values) << threads;
    EXPECT_EQ(r.PointsRead, c.pointsRead) << threads;
    EXPECT_EQ(r.StopLine, c.stopLine) << threads;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadValuesStop,
    ::testing::Values(
        StopCase{"WordStops", "#\n1 2\n3 x\n5 6\n", 2, 2, 3, 1, {2, 0, 0}, 1, 3},
        StopCase{"HashLineIsText", "#\n1 2\n# more\n5 6\n", 2, 2, 2, 1, {2, 0}, 1, 3},
        StopCase{"TooShortNamesLastLine", "#\n1 2\n3 4\n", 2, 2, 3, 1, {2, 4, 0}, 2, 3},
        StopCase{"TooShortNoFinalBreak", "#\n1 2\n3", 2, 2, 3, 1, {2, 0, 0}, 1, 3},
        StopCase{"SkippedColumnFailsAfterValue", "#\n1 2\n3 4\n5 6\n", 1, 2, 2, 1, {1, 3}, 2, 0},
        StopCase{"PlusAndPoint", "#\n+1.5 .5 -0\n", 1, 1, 3, 1, {1.5f, 0.5f, -0.0f}, 3, 0},
        StopCase{"NumberThenText", "#\n1.5abc 2\n", 1, 1, 2, 1, {1.5f, 0}, 1, 2},
        StopCase{"SignSplitsNumbers", "#\n1.5-2\n", 1, 1, 2, 1, {1.5f, -2}, 2, 0},
        StopCase{"LoneExponentFails", "#\n7 1e\n", 1, 1, 2, 1, {7, 0}, 1, 2},
        // nan and inf alone mark a missing value; glued to other text they end the read.
        StopCase{"NanWithTextFails", "#\n7\nnanx\n", 1, 1, 2, 1, {7, 0}, 1, 3},
        StopCase{"CutInfinityFails", "#\n7\n-infinit\n", 1, 1, 2, 1, {7, 0}, 1, 3},
        StopCase{"FloatOverflowKeepsInitial", "#\n7 -1e39 8\n", 1, 1, 3, 1, {7, 0, 0}, 1, 2},
        StopCase{"DoubleRangeSkippedIsFine", "#\n1e39 7 1e300 8\n", 2, 2, 2, 1, {7, 8}, 2, 0},
        StopCase{"DoubleOverflowSkippedFails", "#\n1 7\n1e999 8\n", 2, 2, 2, 1, {7, 0}, 1, 3},
        StopCase{"UnderflowIsZero", "#\n1e-50 -1e-60\n", 1, 1, 2, 1, {0.0f, -0.0f}, 2, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A free-energy file as a sampling program writes it: five columns, a blank line
// after every row, unsampled bins as inf (and their derivatives as nan). Every point
// is read; the holes are NaN cells, counted, and the reading goes on behind them.
TEST(LoadValues, MissingValuesAreHolesNotTheEnd) {
  const std::string fes = std::string(PSIVIEW_TEST_DATA) + "/real/fes-holes/fes.dat";
  // Both loaders must keep the same signature, or this list would not compile. The thread count is
  // passed outright because default arguments do not carry over to a function pointer.
  for (const auto &load : {&LoadValues, &LoadValuesStream})
    for (unsigned threads : {1u, 3u}) {
      CellArray cells;
      const LoadReport r = load(fes, 9, 3, 5, 5, 4, cells, threads);
      EXPECT_TRUE(r.Complete()) << r.PointsRead << " stop line " << r.StopLine;
      // A missing point counts as read, so Complete() holds with holes in the grid. The four cells
      // named next account for the whole count.
      EXPECT_EQ(r.PointsMissing, 4);
      for (const auto &[ix, iy] : {std::pair{0, 0}, {4, 0}, {2, 2}, {0, 3}})
        EXPECT_TRUE(IsMissing(cells[ix][iy].Value)) << ix << "," << iy;
      EXPECT_EQ(cells[1][0].Value, 5.5f); // right behind the first hole
      EXPECT_EQ(cells[2][1].Value, 0.5f);
      EXPECT_EQ(cells[4][3].Value, 8.5f); // the last point, behind every hole
      // A skipped column's nan is passed over: column 4 has no holes where F has them.
      CellArray derivative;
      const LoadReport d = load(fes, 9, 4, 5, 5, 4, derivative, threads);
      EXPECT_TRUE(d.Complete());
      EXPECT_EQ(d.PointsMissing, 3);
      // An unread cell would hold 0 too; the complete report above is what shows that this 0 came
      // from the file.
      EXPECT_EQ(derivative[2][2].Value, 0.0f);
    }
}

TEST(LoadValues, MissingPointsInTheMessages) {
  // One report is changed step by step through the three outcomes: all read with holes, cut short,
  // and nothing to say. Each step relies on the fields set before it.
  LoadReport r;
  r.PointsExpected = 2500;
  r.PointsRead = 2500;
  r.PointsMissing = 21;
  EXPECT_EQ(LoadMessage("/d/fes.dat", r),
            "W pliku fes.dat brak wartości (nan, inf) w 21 z 2500 punktów siatki; te punkty nie "
            "są rysowane.");
  r.PointsRead = 100;
  r.StopLine = 110;
  const std::string partial = LoadMessage("/d/fes.dat", r);
  EXPECT_EQ(partial, PartialLoadMessage("/d/fes.dat", r));
  EXPECT_NE(partial.find("100 z 2500"), std::string::npos) << partial;
  EXPECT_NE(partial.find("W 21 z nich brak wartości"), std::string::npos) << partial;
  // Without missing points the sentence about them must go, and the rest of the text must not
  // contain "brak" either.
  r.PointsMissing = 0;
  EXPECT_EQ(PartialLoadMessage("/d/fes.dat", r).find("brak"), std::string::npos);
  // StopLine is still 110 here, yet the message is empty: matching counts decide, not the stop
  // line.
  r.PointsRead = 2500;
  EXPECT_EQ(LoadMessage("/d/fes.dat", r), "");
}

// -0.0f == 0.0f is true, so comparing values cannot see a lost sign; signbit can.
TEST(LoadValues, SignedZeroKeepsItsSign) {
  TempFolder dir;
  CellArray cells;
  LoadValues(dir.Write("d.dat", "-0 0\n"), 0, 1, 1, 2, 1, cells);
  EXPECT_TRUE(std::signbit(cells[0][0].Value));
  EXPECT_FALSE(std::signbit(cells[1][0].Value));
}

TEST(LoadValues, PartialLoadMessageNamesCountsAndLine) {
  LoadReport r;
  r.PointsExpected = 10201;
  r.PointsRead = 5000;
  r.StopLine = 5003;
  const std::string m = PartialLoadMessage("/tmp/x/psi.dat", r);
  EXPECT_NE(m.find("5000 z 10201"), std::string::npos) << m;
  EXPECT_NE(m.find("wierszu 5003"), std::string::npos) << m;
  EXPECT_NE(m.find("psi.dat"), std::string::npos) << m;
  // The file's name appears in the message, its folder does not.
  EXPECT_EQ(m.find("/tmp/x"), std::string::npos) << m;
}

} // namespace

// The stop line is that of the file read, even when another file has taken its name
// meanwhile (a writer replacing it by a rename); the count of points agrees with it.
TEST(LoadValues, StopLineIsOfTheFileRead) {
  TempFolder dir;
  const std::string path = dir.Write("d.dat", "# five of ten\n1\n2\n3\n4\n5\n");
  // Must be opened before the rename: the open file goes on referring to the old content after its
  // name has passed to the new one.
  const ChunkFile file(path);
  const std::string other = dir.Write("new.dat", "# shorter\n1\n");
  std::filesystem::rename(other, path);
  // LoadValuesFrom gets no nx and ny; the grid's size comes from the cells, so they have to be
  // allocated first.
  CellArray cells = CellArray::Allocate(10, 1);
  const LoadReport r = LoadValuesFrom(file, 1, 1, 1, cells);
  EXPECT_EQ(r.PointsRead, 5);
  // One header line plus five values. Counting lines by opening the path again would meet the new
  // file, which has just two.
  EXPECT_EQ(r.StopLine, 6);
  EXPECT_FALSE(r.FileChanged);
  EXPECT_EQ(Values(cells), (std::vector<float>{1, 2, 3, 4, 5, 0, 0, 0, 0, 0}));
}
