/*
 * Tables of single lines and of whole small files pin down how a data file's start is read: how
 * many leading lines form the header, whether its second line carries a grid, and how many columns
 * the data has. Single lines go straight to CountColumns, while file contents are first written to
 * a TempFolder and then scanned from disk by ScanHeader. The remaining tests cover what one table
 * row cannot: two scans in a row, an absent file and a stored CRLF fixture.
 */
#include "grid/HeaderScan.h"

#include "GridTestFiles.h"

#include <gtest/gtest.h>

#include <string>

using namespace psiview;

namespace {

struct ColumnCase {
  const char *line;
  int count;
};

class CountColumnsTable : public ::testing::TestWithParam<ColumnCase> {};

// The line is copied into a std::string because data() on a non-const string yields a writable,
// NUL-terminated char pointer.
TEST_P(CountColumnsTable, CountsFieldsWithDigitOrSign) {
  std::string buffer = GetParam().line;
  EXPECT_EQ(CountColumns(buffer.data()), GetParam().count) << GetParam().line;
}

// Only blanks and tabs separate fields, so "1,2,3" is one. A digit or sign anywhere in a field is
// enough: "x1 - abc" gives 2, for x1 and the lone minus. Words that merely begin like a missing
// value, such as "nanx" and "info", count for nothing.
INSTANTIATE_TEST_SUITE_P(Table, CountColumnsTable,
                         ::testing::Values(ColumnCase{"-1.0 2.5e-3\t0.125", 3},
                                           ColumnCase{"0.5 0.25", 2}, ColumnCase{"x=1 y=2 abc", 2},
                                           // Missing-value words are values.
                                           ColumnCase{"x=1 y=2 nan", 3},
                                           ColumnCase{"-3.1 -3.1 inf -Infinity NaN", 5},
                                           ColumnCase{"nanx info in", 0}, ColumnCase{"1.5e-3", 1},
                                           ColumnCase{"x1 - abc", 2}, ColumnCase{"", 0},
                                           ColumnCase{"  \t  ", 0}, ColumnCase{"1,2,3", 1},
                                           ColumnCase{"+ ++ 7\t\t8 ", 4}));

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits.
struct ScanCase {
  const char *name;
  std::string content;
  int headerLines;
  bool hasGrid;
  int columns;
};

class ScanHeaderTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanHeaderTable, ReadsHeaderAndFirstDataLine) {
  const ScanCase &c = GetParam();
  TempFolder dir;
  const auto info = ScanHeader(dir.Write("data.dat", c.content));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->HeaderLineCount, c.headerLines);
  EXPECT_EQ(info->HeaderHasGrid, c.hasGrid);
  EXPECT_EQ(info->ColumnCount, c.columns);
}

// With the leading '#' this makes 301 characters, so whatever a row appends to it lies past the
// 254 that are read.
const std::string kLong(300, 'a');

// The grid flag needs "nx = " in lower case, with its blanks, on line two exactly. A last header
// line without a line break is both header and column source: "# nx = 1 2" gives 2 columns, but 0
// once a break follows it.
INSTANTIATE_TEST_SUITE_P(
    Table, ScanHeaderTable,
    ::testing::Values(
        ScanCase{"DataFirst", "1 2 3\n4 5 6\n", 0, false, 3},
        ScanCase{"OneHeaderLine", "# nx = 5\n1 2\n", 1, false, 2},
        ScanCase{"GridOnLineTwo", "# psi\n# nx = 201, ny = 101, Lx = 10, Ly = 5\n1 2 3\n", 2, true,
                 3},
        ScanCase{"NoBlanksAroundEquals", "# psi\n# nx=201, ny=101\n1 2 3\n", 2, false, 3},
        ScanCase{"GridOnLineOne", "# nx = 3\n# b\n1\n", 2, false, 1},
        ScanCase{"GridOnLineThree", "# a\n# b\n# nx = 3\n1\n", 3, false, 1},
        ScanCase{"CaseSensitive", "# a\n# NX = 3\n1\n", 2, false, 1},
        ScanCase{"HashLaterIsData", "1 2\n# nx = 3\n", 0, false, 2},
        ScanCase{"CrLf", "# a\r\n# nx = 4\r\n-1.0 2.5e-3\t0.125\r\n", 2, true, 3},
        ScanCase{"EndsAfterHeaderLineBreak", "# a\n# nx = 1 2\n", 2, true, 0},
        ScanCase{"EndsInsideHeaderLine", "# a\n# nx = 1 2", 2, true, 2},
        ScanCase{"EmptyFile", "", 0, false, 0},
        // The first line holding a number gives the count: a blank line after the
        // header used to give 0 columns and load nothing.
        ScanCase{"BlankFirstDataLine", "# a\n\n1 2 3\n", 1, false, 3},
        ScanCase{"BlankAndSpaceLinesBeforeData", "# a\n# b\n\n \t\r\n\n1 2 3 4 5\n", 2, false, 5},
        ScanCase{"FirstPointMissing", "# a\n-1 -1 nan\n-0.5 -1 2\n", 1, false, 3},
        ScanCase{"OnlyBlankLinesAfterHeader", "# a\n\n  \n", 1, false, 0},
        // Only the first 254 characters count; the tail is neither a line nor a field.
        ScanCase{"LongHeaderLineTailSkipped", "#" + kLong + " 9 9\n# nx = 2\n1 2 3\n", 2, true, 3},
        ScanCase{"LongHeaderLineTailNotHeader", "#" + kLong + "\n" + "#\n" + "7\n", 2, false, 1},
        ScanCase{"GridTextBeyondLimit", "# a\n#" + kLong + "nx = 4\n1\n", 2, false, 1},
        ScanCase{"LongDataLineCountsFirst254", "1 " + std::string(260, 'a') + " 5\n", 0, false, 1},
        ScanCase{"LongLastLineWithoutBreak", "#" + kLong, 1, false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// The order matters: the file with a grid is scanned first, so a flag surviving between calls
// would show up in the second result.
TEST(ScanHeader, HeaderGridFlagNotCarriedOver) {
  TempFolder dir;
  const auto first = ScanHeader(dir.Write("a.dat", "# a\n# nx = 2, ny = 2\n1 2 3\n"));
  const auto second = ScanHeader(dir.Write("b.dat", "# a\n1 2 3\n"));
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->HeaderHasGrid);
  EXPECT_FALSE(second->HeaderHasGrid);
}

// An absent file differs from an empty one, which yields a result with all counts zero.
TEST(ScanHeader, MissingFileIsNullopt) {
  TempFolder dir;
  EXPECT_FALSE(ScanHeader(dir.Path("absent.dat")).has_value());
}

TEST(ScanHeader, CrLfFixture) {
  const auto info = ScanHeader(GridData("crlf.dat"));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->HeaderLineCount, 2);
  EXPECT_TRUE(info->HeaderHasGrid);
  EXPECT_EQ(info->ColumnCount, 3);
}

} // namespace
