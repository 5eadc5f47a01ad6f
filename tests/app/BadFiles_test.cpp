// Broken, truncated and hostile data files through the real load steps: each ends in
// a message or a defined partial load, the state stays consistent, and a good file
// loads afterwards. The fixtures and what each exercises: tests/data/bad/README.md.
#include "grid/GridSources.h"
#include "grid/PsiError.h"
#include "grid/ValueLoader.h"
#include "plot/Form1State.h"
#include "tests/grid/GridTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <vector>

using namespace psiview;

namespace {

enum class Ends {
  Error,    // PsiError with a text, no data
  NoGrid,   // asked for a grid, none given
  Partial,  // loaded, fewer points than the grid holds
  Complete, // loaded every point
};

struct BadCase {
  const char *Name;
  std::string File; // under tests/data/bad, or written by Make
  Ends Expected;
  bool AnswerGrid = false;        // the grid question gets a 2 x 2 grid
  std::int64_t PointsRead = -1;   // when not -1
  std::vector<float> Values = {}; // cells[ix][iy] in file order, when given
  std::function<std::string(const TempFolder &)> Make = nullptr;
  std::string Message = ""; // part of the error's text, when given
};

std::string Bad(const std::string &name) {
  return std::string(PSIVIEW_TEST_DATA) + "/bad/" + name;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

const char *kGridLine2x2 = "# nx = 2, ny = 2, Lx = 1, Ly = 1\n";

std::string LongHeaderLine(const TempFolder &dir) {
  std::string text = "#" + std::string(1 << 20, 'x') + "\n" + kGridLine2x2 + "1\n2\n3\n4\n";
  return dir.Write("long-header.dat", text);
}

// 1 MB of "1 " without a line feed: the first data line is also the whole data.
std::string LongDataLine(const TempFolder &dir) {
  std::string text = std::string("# one long line\n") + kGridLine2x2;
  for (int i = 0; i < (1 << 19); ++i)
    text += "1 ";
  return dir.Write("long-data.dat", text);
}

// Files that are no regular files, and grid files beside a good data file that are
// none: only a regular "2d-grid.par" counts as present.
std::string DirectoryAsData(const TempFolder &dir) {
  std::filesystem::create_directories(dir.Path("folder.dat"));
  return dir.Path("folder.dat");
}

std::string FifoAsData(const TempFolder &dir) {
  std::string path = dir.Path("pipe.dat");
  EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
  return path;
}

std::string UrandomBesideAGridFile(const TempFolder &dir) {
  dir.Write("2d-grid.par", "2 2 -1 1 2 -1 1\n");
  std::filesystem::create_symlink("/dev/urandom", dir.Path("random.dat"));
  return dir.Path("random.dat");
}

std::string ZeroLinkAsData(const TempFolder &dir) {
  std::filesystem::create_symlink("/dev/zero", dir.Path("zero.dat"));
  return dir.Path("zero.dat");
}

std::string GridFileIsAFolder(const TempFolder &dir) {
  std::filesystem::create_directories(dir.Path("2d-grid.par"));
  return dir.Write("data.dat", "1\n2\n3\n4\n");
}

std::string GridFileIsAFifo(const TempFolder &dir) {
  EXPECT_EQ(::mkfifo(dir.Path("2d-grid.par").c_str(), 0600), 0);
  return dir.Write("data.dat", "1\n2\n3\n4\n");
}

std::string Missing(const TempFolder &dir) {
  return dir.Path("no-such-file.dat");
}

// No cells without a grid, and the cells exactly as many as the grid's counts.
void ExpectConsistent(const Form1State &s) {
  if (!s.Cells.IsAllocated())
    return;
  ASSERT_NE(s.Grid, nullptr) << "cells without a grid";
  EXPECT_EQ(s.Cells.Nx(), std::max(s.Grid->nx, 0));
  EXPECT_EQ(s.Cells.Ny(), std::max(s.Grid->ny, 0));
  EXPECT_TRUE(std::isfinite(s.Scale.ScaleFactor));
  EXPECT_TRUE(std::isfinite(s.Scale.ZMin) && std::isfinite(s.Scale.ZMax));
}

// A 21 x 21 bump with its grid in the header.
std::string WriteGoodFile(const TempFolder &dir) {
  std::ostringstream out;
  out << "# bump\n# nx = 21, ny = 21, Lx = 5, Ly = 5\n";
  for (int iy = 0; iy < 21; ++iy)
    for (int ix = 0; ix < 21; ++ix) {
      const double x = -5 + 0.5 * ix, y = -5 + 0.5 * iy;
      out << x << ' ' << y << ' ' << std::exp(-(x * x + y * y) / 8) << '\n';
    }
  return dir.Write("good.dat", out.str());
}

void ExpectGoodLoad(Form1State &s, const std::string &good) {
  bool asked = false;
  const auto outcome = s.LoadFile(good, [&] { asked = true; });
  EXPECT_FALSE(asked);
  ASSERT_EQ(outcome.Status, Form1State::LoadStatus::Loaded);
  EXPECT_TRUE(outcome.Report.Complete());
  ASSERT_TRUE(s.HasData());
  EXPECT_EQ(s.Cells.Nx(), 21);
  EXPECT_EQ(s.Cells.Ny(), 21);
  EXPECT_FLOAT_EQ(s.Cells[10][10].Value, 1.0f);
  EXPECT_GT(s.Scale.ScaleFactor, 0.0);
  ExpectConsistent(s);
}

class BadFiles : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadFiles, EndCleanlyAndLeaveAUsableState) {
  const BadCase &c = GetParam();
  TempFolder dir;
  const std::string path = c.Make ? c.Make(dir) : Bad(c.File);
  Form1State s;
  bool asked = false;
  auto ask = [&] {
    asked = true;
    if (c.AnswerGrid)
      s.Grid = std::make_unique<GridParam>(-1.0, 1.0, 2, -1.0, 1.0, 2, 0.0, 0.0, 0);
  };
  std::optional<Form1State::LoadOutcome> outcome;
  std::string error;
  try {
    outcome = s.LoadFile(path, ask);
  } catch (const PsiError &e) {
    error = e.what();
  }
  ExpectConsistent(s);

  switch (c.Expected) {
  case Ends::Error:
    EXPECT_FALSE(outcome.has_value()) << "expected an error";
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.Message), std::string::npos) << error;
    EXPECT_FALSE(s.HasData());
    break;
  case Ends::NoGrid:
    ASSERT_TRUE(outcome.has_value()) << error;
    EXPECT_TRUE(asked);
    EXPECT_EQ(outcome->Status, Form1State::LoadStatus::NoGrid);
    EXPECT_FALSE(s.HasData());
    break;
  case Ends::Partial:
  case Ends::Complete:
    ASSERT_TRUE(outcome.has_value()) << error;
    EXPECT_EQ(asked, c.AnswerGrid);
    ASSERT_EQ(outcome->Status, Form1State::LoadStatus::Loaded);
    ASSERT_TRUE(s.HasData());
    EXPECT_EQ(outcome->Report.Complete(), c.Expected == Ends::Complete);
    if (c.Expected == Ends::Partial) {
      EXPECT_GT(outcome->Report.StopLine, 0);
      EXPECT_FALSE(PartialLoadMessage(path, outcome->Report).empty());
    }
    break;
  }
  if (outcome && c.PointsRead >= 0) {
    EXPECT_EQ(outcome->Report.PointsRead, c.PointsRead);
  }
  for (std::size_t k = 0; k < c.Values.size() && s.HasData(); ++k) {
    const auto nx = static_cast<std::size_t>(s.Cells.Nx());
    const float value =
        s.Cells[static_cast<std::int32_t>(k % nx)][static_cast<std::int32_t>(k / nx)].Value;
    if (std::isnan(c.Values[k]))
      EXPECT_TRUE(std::isnan(value)) << "point " << k << ": " << value;
    else
      EXPECT_EQ(value, c.Values[k]) << "point " << k;
  }

  ExpectGoodLoad(s, WriteGoodFile(dir));
}

const BadCase kCases[] = {
    {"Empty", "empty.dat", Ends::NoGrid},
    {"EmptyGivenAGrid", "empty.dat", Ends::Partial, true, 0},
    {"OnlyHashLinesWithFinalLineBreak", "only-hash-lf.dat", Ends::Partial, false, 0},
    {"OnlyHashLinesWithoutFinalLineBreak", "only-hash-nolf.dat", Ends::Partial, false, 0},
    {"OnlyHashLinesNoGrid", "only-hash-nogrid-lf.dat", Ends::NoGrid},
    {"Binary", "binary.dat", Ends::NoGrid},
    {"BinaryGivenAGrid", "binary.dat", Ends::Partial, true, 0},
    // Cells the read never reached are holes, not zeros.
    {"NulBytes", "nul-bytes.dat", Ends::Partial, false, 1, {3.0f, kNaN, kNaN, kNaN}},
    {"LongHeaderLine", "", Ends::Complete, false, 4, {1, 2, 3, 4}, LongHeaderLine},
    {"LongDataLine", "", Ends::Complete, false, 4, {1, 1, 1, 1}, LongDataLine},
    {"CrOnlyIsOneHeaderLine", "cr-only.dat", Ends::NoGrid},
    {"CrOnlyGivenAGrid", "cr-only.dat", Ends::Partial, true, 0},
    {"CrSeparatedValues", "cr-only-grid.dat", Ends::Complete, false, 4, {0.5f, 1.5f, 2.5f, 3.5f}},
    // nan, inf and -inf are points without a value, not the end of the data.
    {"NanAndInfAreMissingPoints",
     "nan-inf.dat",
     Ends::Complete,
     false,
     4,
     {1.0f, kNaN, kNaN, kNaN}},
    {"FloatOverflowStopsTheRead", "overflow.dat", Ends::Partial, false, 1, {1.0f, kNaN, kNaN, kNaN}},
    {"Grid0x0", "grid-0x0.dat", Ends::Complete, false, 0},
    {"Grid1x1", "grid-1x1.dat", Ends::Complete, false, 1, {7.5f}},
    {"GridTooBigToAllocate", "grid-huge.dat", Ends::Error},
    {"CountOf11Digits", "grid-11-digits.dat", Ends::Error},
    {"GridLineWithTooFewNumbers", "grid-few-numbers.dat", Ends::Error},
    {"GridOfZeroWidth", "grid-zero-width.dat", Ends::Error},
    {"GridOfOneDimension", "grid-dim1.dat", Ends::Complete, false, 0},
    {"FileEndsEarly", "short.dat", Ends::Partial, false, 2},
    {"HashLineAmongValues", "hash-inside.dat", Ends::Partial, false, 2, {1, 2, kNaN, kNaN}},
    {"RaggedLines", "ragged-columns.dat", Ends::Complete, false, 4, {3, 6, 9, 3}},
    {"ParWithSixNumbers", "par-six/data.dat", Ends::Error},
    {"ParWithAWord", "par-word/data.dat", Ends::Error},
    {"ParWithANegativeCount", "par-negative/data.dat", Ends::Complete, false, 0},
    {"ParCountBeyond32Bits", "par-huge/data.dat", Ends::Error},
    {"DirectoryAsDataFile",
     "",
     Ends::Error,
     false,
     -1,
     {},
     DirectoryAsData,
     "folder.dat nie jest zwykłym plikiem (to katalog)"},
    {"FifoAsDataFile",
     "",
     Ends::Error,
     false,
     -1,
     {},
     FifoAsData,
     "pipe.dat nie jest zwykłym plikiem (to potok FIFO)"},
    {"LinkToDevZeroAsDataFile",
     "",
     Ends::Error,
     false,
     -1,
     {},
     ZeroLinkAsData,
     "zero.dat nie jest zwykłym plikiem (to urządzenie)"},
    {"LinkToDevUrandomBesideAGridFile",
     "",
     Ends::Error,
     false,
     -1,
     {},
     UrandomBesideAGridFile,
     "random.dat nie jest zwykłym plikiem (to urządzenie)"},
    {"GridFileThatIsAFolderIsAbsent", "", Ends::Complete, true, 4, {1, 2, 3, 4}, GridFileIsAFolder},
    {"GridFileThatIsAFifoIsAbsent", "", Ends::Complete, true, 4, {1, 2, 3, 4}, GridFileIsAFifo},
};

INSTANTIATE_TEST_SUITE_P(Corpus, BadFiles, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(BadFiles, MissingFileReportsOpenFailedAndKeepsNoData) {
  TempFolder dir;
  Form1State s;
  ExpectGoodLoad(s, WriteGoodFile(dir));
  bool asked = false;
  const auto outcome = s.LoadFile(Missing(dir), [&] { asked = true; });
  EXPECT_EQ(outcome.Status, Form1State::LoadStatus::OpenFailed);
  EXPECT_FALSE(asked);
  EXPECT_FALSE(s.HasData()); // the old data were released first
  EXPECT_EQ(s.Grid, nullptr);
  ExpectGoodLoad(s, WriteGoodFile(dir));
}

// A value beyond float ends the read like a word would: the cells not read are holes,
// so the extremes and the height scale come from the one point read alone.
TEST(BadFiles, ValueBeyondFloatTakesNoPartInTheScale) {
  for (const char *beyond : {"3e40", "-3e40", "1e999"}) {
    SCOPED_TRACE(beyond);
    TempFolder dir;
    const std::string path = dir.Write("beyond.dat", std::string("# psi\n") + kGridLine2x2 +
                                                         "1.0\n\n" + beyond + "\n\n3\n4\n");
    Form1State s;
    const auto outcome = s.LoadFile(path, [] {});
    ASSERT_EQ(outcome.Status, Form1State::LoadStatus::Loaded);
    EXPECT_EQ(outcome.Report.PointsRead, 1);
    EXPECT_TRUE(std::isnan(s.Cells[1][0].Value));
    EXPECT_TRUE(std::isnan(s.Cells[1][1].Value));
    EXPECT_EQ(s.Extremes.PsiMin, 1.0); // not the 0 of cells never read
    EXPECT_EQ(s.Extremes.PsiMax, 1.0);
    EXPECT_EQ(s.Scale.ZMax, s.ScaleTarget);
  }
}

// The load steps run one by one, as the load command does, with the file changed
// between the scan and the values: what a simulation still writing its file does.
class ChangedBetweenScanAndLoad : public ::testing::Test {
protected:
  void ScanAndGrid(const std::string &path) {
    s.DataFile = path;
    ASSERT_TRUE(s.ScanDataFile());
    s.LoadGridFrom(s.FindGridSource());
    ASSERT_NE(s.Grid, nullptr);
    s.SetDisplayRange(s.Range.XFrom, s.Range.XTo, s.Range.YFrom, s.Range.YTo);
  }
  void FinishAndCheck(const LoadReport &report) {
    s.FindValueRange();
    s.ColorCells();
    ExpectConsistent(s);
    EXPECT_TRUE(s.HasData());
    EXPECT_EQ(report.PointsExpected, 441);
    EXPECT_FALSE(report.Complete());
    if (report.Opened) {
      EXPECT_GT(report.StopLine, 0);
      EXPECT_FALSE(PartialLoadMessage(s.DataFile, report).empty());
    }
    ExpectGoodLoad(s, WriteGoodFile(dir));
  }
  TempFolder dir;
  Form1State s;
};

TEST_F(ChangedBetweenScanAndLoad, FileShrinksToHalf) {
  const std::string path = WriteGoodFile(dir);
  ScanAndGrid(path);
  const auto size = std::filesystem::file_size(path);
  std::filesystem::resize_file(path, size / 2);
  const LoadReport report = s.LoadValues();
  EXPECT_GT(report.PointsRead, 100);
  EXPECT_LT(report.PointsRead, 441 / 2 + 10);
  FinishAndCheck(report);
}

TEST_F(ChangedBetweenScanAndLoad, FileShrinksToNothing) {
  const std::string path = WriteGoodFile(dir);
  ScanAndGrid(path);
  std::filesystem::resize_file(path, 0);
  const LoadReport report = s.LoadValues();
  EXPECT_EQ(report.PointsRead, 0);
  EXPECT_EQ(report.StopLine, 1);
  FinishAndCheck(report);
}

TEST_F(ChangedBetweenScanAndLoad, FileRemoved) {
  const std::string path = WriteGoodFile(dir);
  ScanAndGrid(path);
  std::filesystem::remove(path);
  const LoadReport report = s.LoadValues();
  EXPECT_FALSE(report.Opened);
  EXPECT_EQ(report.PointsRead, 0);
  EXPECT_FALSE(OpenFailedMessage(path).empty());
  FinishAndCheck(report);
}

// The range dialog may ask for a column the file does not have (it was scanned with
// fewer): the loader takes the file's last column instead of reading past a point.
TEST_F(ChangedBetweenScanAndLoad, ColumnBeyondTheFilesColumns) {
  const std::string path = WriteGoodFile(dir);
  ScanAndGrid(path);
  ASSERT_EQ(s.Header.ColumnCount, 3);
  s.Column.SetMaxValue(7);
  s.Column.SetValue(7);
  const LoadReport report = s.LoadValues();
  EXPECT_TRUE(report.Complete());
  EXPECT_EQ(report.PointsRead, 441);
  ASSERT_TRUE(s.HasData());
  EXPECT_FLOAT_EQ(s.Cells[10][10].Value, 1.0f);                // column 3, Psi, at the centre
  EXPECT_NEAR(s.Cells[0][0].Value, std::exp(-50.0 / 8), 1e-7); // written with 6 digits
  s.FindValueRange();
  ExpectConsistent(s);
  ExpectGoodLoad(s, WriteGoodFile(dir));
}

} // namespace
