/*
 * Checks the two places a grid can be read from: the second line of a data file, and a 2d-grid.par
 * in the same folder. ParseHeaderGrid picks integers out of the header line and builds ranges
 * symmetric about zero, while ReadGridFile takes seven numbers in a fixed order. Both report bad
 * input by throwing PsiError, and the tests pin the Polish texts because the user reads them. The
 * last tests limit how much of a file's content such a message may repeat.
 */
#include "grid/GridSources.h"
#include "grid/PsiError.h"

#include "GridTestFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <sys/stat.h>

using namespace psiview;

namespace {

struct HeaderGridCase {
  const char *name;
  std::string line2;
  int dim;
  int nx, ny, nz;
  double xmax, ymax, zmax;
};

class ParseHeaderGridTable : public ::testing::TestWithParam<HeaderGridCase> {};

TEST_P(ParseHeaderGridTable, BuildsSymmetricGrid) {
  const HeaderGridCase &c = GetParam();
  TempFolder dir;
  // The grid line has to be the second line of the file, so a title line goes before it and a data
  // row after it.
  const GridParam g = ParseHeaderGrid(dir.Write("d.dat", "# psi\n" + c.line2 + "\n1 2 3\n"));
  EXPECT_EQ(g.dim, c.dim);
  EXPECT_EQ(g.nx, c.nx);
  EXPECT_EQ(g.ny, c.ny);
  EXPECT_EQ(g.nz, c.nz);
  // For an unused axis this compares with -0.0, which equals 0.0, so the same checks serve every
  // dimension.
  EXPECT_EQ(g.xmin, -c.xmax);
  EXPECT_EQ(g.xmax, c.xmax);
  EXPECT_EQ(g.ymin, -c.ymax);
  EXPECT_EQ(g.ymax, c.ymax);
  EXPECT_EQ(g.zmin, -c.zmax);
  EXPECT_EQ(g.zmax, c.zmax);
}

// The names ny and nz only decide how many integers are wanted; the integers are then taken in
// order, whatever stands around them. BracketsSignsDropped yields 21, 11, 10, 10, 4, 4 and needs
// four, so ymax is 10 and not 4. ManyHoldsNy is two-dimensional because "many" contains "ny".
// NzWithoutNyIsOneDim ignores nz, and its 9 becomes xmax.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseHeaderGridTable,
    ::testing::Values(
        HeaderGridCase{"TwoDim", "# nx = 201, ny = 101, Lx = 10, Ly = 5", 2, 201, 101, 0, 10, 5, 0},
        HeaderGridCase{"OneDim", "# nx = 50, L = 3", 1, 50, 0, 0, 3, 0, 0},
        HeaderGridCase{"ThreeDim", "# nx = 4, ny = 5, nz = 6, a = 1, b = 2, c = 3", 3, 4, 5, 6, 1,
                       2, 3},
        HeaderGridCase{"NzWithoutNyIsOneDim", "# nx = 7, nz = 9", 1, 7, 0, 0, 9, 0, 0},
        HeaderGridCase{"ManyHoldsNy", "# nx = 3 many 4 points 2 1", 2, 3, 4, 0, 2, 1, 0},
        HeaderGridCase{"BracketsSignsDropped", "# nx = 21, ny = 11, x = [-10, 10], y = [-4, 4]", 2,
                       21, 11, 0, 10, 10, 0},
        HeaderGridCase{"CrLf", "# nx = 3, ny = 2, Lx = 1, Ly = 2\r", 2, 3, 2, 0, 1, 2, 0},
        HeaderGridCase{"ZeroYHalfWidthIsOneDim", "# nx = 3, ny = 2, Lx = 1, Ly = 0", 1, 3, 2, 0, 1,
                       0, 0},
        HeaderGridCase{"ElevenDigitRunFits", "# nx = 00000000012, ny = 2, Lx = 1, Ly = 1", 2, 12, 2,
                       0, 1, 1, 0},
        // A second line beyond the parser's 199 characters is read whole.
        HeaderGridCase{"LongLineReadWhole", "# nx = 5, ny = 6," + std::string(220, ' ') + "7, 8", 2,
                       5, 6, 0, 7, 8, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ParseHeaderGrid, DimensionOneHeaderGridHasNoRows) {
  const GridParam g = ParseHeaderGrid(GridData("header-dim1.dat"));
  EXPECT_EQ(g.dim, 1);
  EXPECT_EQ(g.nx, 4);
  EXPECT_EQ(g.ny, 0);
}

// Shared with ReadGridFileErrors below, where line2 holds the whole content of 2d-grid.par and not
// a header line.
struct BadLineCase {
  const char *name;
  std::string line2;
  std::string expected; // text the message must contain
};

class ParseHeaderGridErrors : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(ParseHeaderGridErrors, ThrowsNamingFileAndFault) {
  TempFolder dir;
  const std::string path = dir.Write("bad.dat", "# psi\n" + GetParam().line2 + "\n1\n");
  try {
    ParseHeaderGrid(path);
    FAIL() << "no exception";
  } catch (const PsiError &e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(GetParam().expected), std::string::npos) << what;
    // The message about equal x bounds comes from GridParam, which knows no file, so it is exempt
    // from the file name check. The other messages must give the bare name without its folder.
    if (GetParam().expected != "Xmin must be different from xmax") {
      EXPECT_NE(what.find("bad.dat"), std::string::npos) << what;
      EXPECT_EQ(what.find(dir.Path("")), std::string::npos) << "folder in message: " << what;
    }
  }
}

// A run of characters ends at a space or a comma but not at a semicolon or a tab, so "101;" is
// taken whole and refused. Length is checked before value: twelve characters are too many even
// when they spell 12, while the eleven of 99999999999 pass and then fail the int range.
// TooFewIntegers wants two counts and two half-widths and finds only 3 of the 4.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseHeaderGridErrors,
    ::testing::Values(BadLineCase{"Fraction", "# nx = 10.5, ny = 2, Lx = 1, Ly = 1",
                                  "'10.5' nie jest poprawną liczbą całkowitą"},
                      BadLineCase{"Semicolon", "# nx = 101; ny = 2, Lx = 1, Ly = 1",
                                  "'101;' nie jest poprawną liczbą całkowitą"},
                      BadLineCase{"TabIsNoSeparator", "# nx = 3\tny = 2, Lx = 1, Ly = 1",
                                  "nie jest poprawną liczbą całkowitą"},
                      BadLineCase{"RunTooLong", "# nx = 000000000012, ny = 2, Lx = 1, Ly = 1",
                                  "'000000000012' ma więcej niż 11 znaków"},
                      BadLineCase{"BeyondInt32", "# nx = 99999999999, ny = 2, Lx = 1, Ly = 1",
                                  "'99999999999' nie mieści się w zakresie"},
                      BadLineCase{"TooFewIntegers", "# nx = 3, ny = 2, Lx = 1", "3 z 4"},
                      BadLineCase{"ZeroXHalfWidth", "# nx = 3, ny = 2, Lx = 0, Ly = 1",
                                  "Xmin must be different from xmax"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ParseHeaderGrid, MissingFileThrows) {
  TempFolder dir;
  EXPECT_THROW(ParseHeaderGrid(dir.Path("absent.dat")), PsiError);
}

// The line holds all four integers, but it is the first line; the second, where the grid is looked
// for, does not exist.
TEST(ParseHeaderGrid, FileWithOneLineHasTooFewIntegers) {
  TempFolder dir;
  EXPECT_THROW(ParseHeaderGrid(dir.Write("one.dat", "# nx = 3, ny = 4, 1, 1\n")), PsiError);
}

// The count comes before its bounds in this file, as nx, xmin, xmax and then ny, ymin, ymax,
// unlike the order of the GridParam constructor. The first number stands before both groups.
TEST(ReadGridFile, ExampleFile) {
  const GridParam g = ReadGridFile(GridData("par/2d-grid.par"));
  EXPECT_EQ(g.nx, 101);
  EXPECT_EQ(g.xmin, -5.0);
  EXPECT_EQ(g.xmax, 5.0);
  EXPECT_EQ(g.ny, 51);
  EXPECT_EQ(g.ymin, 0.0);
  EXPECT_EQ(g.ymax, 2.5);
  EXPECT_EQ(g.nz, 0);
  EXPECT_EQ(g.dim, 2);
}

struct ParCase {
  const char *name;
  std::string content;
  int nx, ny;
};

class ReadGridFileTable : public ::testing::TestWithParam<ParCase> {};

TEST_P(ReadGridFileTable, TruncatesCounts) {
  TempFolder dir;
  const GridParam g = ReadGridFile(dir.Write("2d-grid.par", GetParam().content));
  EXPECT_EQ(g.nx, GetParam().nx);
  EXPECT_EQ(g.ny, GetParam().ny);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadGridFileTable,
    ::testing::Values(ParCase{"Fraction", "2 100.9 -5 5 51 0 2.5\n", 100, 51},
                      ParCase{"NegativeTruncatesTowardZero", "2 -3.7 -5 5 51.99 0 2.5", -3, 51},
                      ParCase{"TabsAndBreaks", "2\t101\r\n-5\n5 51 0\t2.5 extra words", 101, 51},
                      ParCase{"PlusAndExponent", "+2 1.01e2 -5e0 .5e1 51 0 2.5", 101, 51}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReadGridFile, FullStopWhateverTheLocale) {
  TempFolder dir;
  const std::string path = dir.Write("2d-grid.par", "2 11 -0.5 0.5 3 0 2.5\n");
  // Copied into a string because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string old = std::setlocale(LC_ALL, nullptr);
  // A comma-decimal locale, if the machine has one; the result must not change.
  std::setlocale(LC_ALL, "pl_PL.UTF-8");
  const GridParam g = ReadGridFile(path);
  // The locale belongs to the whole process, so it is put back before the checks and later tests
  // do not inherit it.
  std::setlocale(LC_ALL, old.c_str());
  EXPECT_EQ(g.xmin, -0.5);
  EXPECT_EQ(g.ymax, 2.5);
}

// The numbers come back as doubles in file order, before any count is cut to an integer or any
// range is checked.
TEST(ReadGridNumbers, SevenNumbersAsWritten) {
  const auto n = ReadGridNumbers(GridData("par/2d-grid.par"));
  EXPECT_EQ(n, (std::array<double, 7>{2, 101, -5, 5, 51, 0, 2.5}));
}

class ReadGridFileErrors : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(ReadGridFileErrors, Rejected) {
  TempFolder dir;
  const std::string path = dir.Write("2d-grid.par", GetParam().line2);
  try {
    ReadGridFile(path);
    FAIL() << "no exception";
  } catch (const PsiError &e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(GetParam().expected), std::string::npos) << what;
  }
}

// Each token must be a finite number from end to end, so nan, 1e999 and 101x are refused. The
// count 1e12 is a good double and fails only on conversion to int. The two extent cases are
// readable numbers that are refused as a grid, and there the message gives the axis and both
// bounds.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadGridFileErrors,
    ::testing::Values(
        BadLineCase{"TooFew", "2 101 -5 5 51 0\n", "6 z 7"}, BadLineCase{"Empty", "", "0 z 7"},
        BadLineCase{"Word", "2 101 -5 five 51 0 2.5", "'five' nie jest poprawną liczbą"},
        BadLineCase{"Nan", "2 101 -5 5 nan 0 2.5", "'nan' nie jest poprawną liczbą"},
        BadLineCase{"TrailingGarbage", "2 101x -5 5 51 0 2.5", "'101x'"},
        BadLineCase{"Overflow", "2 101 -5 1e999 51 0 2.5", "'1e999'"},
        BadLineCase{"CountBeyondInt", "2 1e12 -5 5 51 0 2.5", "nie mieści się"},
        BadLineCase{"EqualXBounds", "2 101 5 5 51 0 2.5", "Xmin must be different from xmax"},
        BadLineCase{"ExtentNotFinite", "2 101 -1e308 1e308 51 0 2.5",
                    "2d-grid.par: Zakres sieci na osi OX od -1e+308 do 1e+308 jest za duży"},
        BadLineCase{"YExtentNotFinite", "2 101 -5 5 51 -1e300 1e300",
                    "Zakres sieci na osi OY od -1e+300 do 1e+300 jest za duży"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReadGridFile, MissingFileThrows) {
  TempFolder dir;
  EXPECT_THROW(ReadGridFile(dir.Path("2d-grid.par")), PsiError);
}

// A bare file name has no folder part, so the grid file is then looked for under its bare name
// too, with no slash put in front.
TEST(GridSources, PathsAndNames) {
  EXPECT_EQ(GridFilePath("/home/u/runs/psi.dat"), "/home/u/runs/2d-grid.par");
  EXPECT_EQ(GridFilePath("psi.dat"), "2d-grid.par");
  EXPECT_EQ(BareFileName("/home/u/runs/psi.dat"), "psi.dat");
  EXPECT_EQ(BareFileName("psi.dat"), "psi.dat");
  EXPECT_EQ(MissingGridMessage("/home/u/runs/psi.dat"),
            "Brak parametrow sieci w pliku psi.dat. Podaj parametry sieci lub plik z parametrami "
            "sieci.");
}

// When something other than a regular file has the name 2d-grid.par, the message says so, because
// the user would otherwise see the name in the folder and not know why it was passed over.
TEST(GridSources, MissingGridNamesAGridFileThatIsNoRegularFile) {
  TempFolder dir;
  const std::string data = dir.Write("psi.dat", "1 2 3\n");
  const std::string par = dir.Path("2d-grid.par");
  std::filesystem::create_directory(par);
  EXPECT_EQ(MissingGridMessage(data), "Brak parametrow sieci w pliku psi.dat (" + par +
                                          " nie jest zwykłym plikiem, to katalog). Podaj "
                                          "parametry sieci lub plik z parametrami sieci.");
  // mkfifo fails when the name already exists, so the directory has to go first.
  std::filesystem::remove(par);
  // Opening a FIFO for reading normally blocks until a writer appears. No writer comes here, so
  // the kind of file must be found without such an open, or the test would hang.
  ASSERT_EQ(::mkfifo(par.c_str(), 0600), 0);
  EXPECT_NE(MissingGridMessage(data).find(par + " nie jest zwykłym plikiem, to potok FIFO"),
            std::string::npos);
}

} // namespace

// A message quotes at most a short, printable excerpt of what the file holds.
namespace {

struct QuoteCase {
  const char *name;
  std::string par;      // content of 2d-grid.par
  std::string expected; // the whole message
};

class GridFileQuotes : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(GridFileQuotes, ShortPrintableExcerpt) {
  TempFolder dir;
  try {
    ReadGridFile(dir.Write("2d-grid.par", GetParam().par));
    FAIL() << "no exception";
  } catch (const PsiError &e) {
    // The whole text is compared, not a part of it, so nothing more of the file's content can slip
    // into the message.
    EXPECT_EQ(std::string(e.what()), GetParam().expected);
  }
}

// HugeToken is 10 << 20 = 10485760 nines and an x, quoted as 40 characters and an ellipsis.
// NulInToken gives its length, 20, because a string built from the bare literal would end at the
// NUL. Unprintable bytes are quoted as visible escapes, so the expected texts hold a real
// backslash.
INSTANTIATE_TEST_SUITE_P(
    Table, GridFileQuotes,
    ::testing::Values(
        QuoteCase{"HugeToken", "2 " + std::string(10 << 20, '9') + "x -5 5 51 0 2.5\n",
                  "Błędny plik parametrów sieci 2d-grid.par: '" + std::string(40, '9') +
                      "…' nie jest poprawną liczbą."},
        QuoteCase{"NulInToken", std::string("2 10\0x -5 5 51 0 2.5\n", 20),
                  "Błędny plik parametrów sieci 2d-grid.par: '10\\0x' nie jest poprawną liczbą."},
        QuoteCase{"ControlBytes", "2 \x01\x02 -5 5 51 0 2.5\n",
                  "Błędny plik parametrów sieci 2d-grid.par: '\\x01\\x02' nie jest poprawną "
                  "liczbą."}),
    [](const auto &info) { return std::string(info.param.name); });

// The header parser must shorten its quotes as well. The run is 5002 characters long, with a NUL
// near its end, and fails on length. The limit of 200 counts bytes, in which each Polish letter
// and the ellipsis take more than one.
TEST(ParseHeaderGrid, LongRunIsQuotedShort) {
  TempFolder dir;
  const std::string run = std::string(5000, '1') + std::string("\0", 1) + "2";
  try {
    ParseHeaderGrid(dir.Write("d.dat", "# psi\n# nx = " + run + ", ny = 2\n1\n"));
    FAIL() << "no exception";
  } catch (const PsiError &e) {
    const std::string what = e.what();
    EXPECT_LT(what.size(), 200u) << what;
    EXPECT_NE(what.find("'" + std::string(40, '1') + "…' ma więcej niż 11 znaków"),
              std::string::npos)
        << what;
  }
}

} // namespace
