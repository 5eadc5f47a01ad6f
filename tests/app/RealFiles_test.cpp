// Data files shaped as simulation and plotting programs write them, through the whole
// load: every point lands where the file puts it, or the user is told why not.
// The fixtures live in tests/data/real/ (see its README).
#include "grid/MissingValue.h"
#include "grid/ValueLoader.h"
#include "plot/Form1State.h"

#include <gtest/gtest.h>

#include <string>

using namespace psiview;

namespace {

std::string Real(const std::string &name) {
  return std::string(PSIVIEW_TEST_DATA) + "/real/" + name;
}

Form1State::LoadOutcome LoadWithoutAsking(Form1State &s, const std::string &path) {
  return s.LoadFile(path, [] { ADD_FAILURE() << "asked for a grid"; });
}

// Free energy on a 5 x 4 grid, unsampled corners as inf and one bin as nan: every
// point is read, the holes are counted and kept out of the extremes and the scale.
TEST(RealFiles, FreeEnergyWithHolesLoadsEveryPoint) {
  Form1State s;
  const std::string fes = Real("fes-holes/fes.dat");
  const auto outcome = LoadWithoutAsking(s, fes);
  ASSERT_EQ(outcome.Status, Form1State::LoadStatus::Loaded);
  EXPECT_EQ(s.Header.ColumnCount, 5) << "a first point without a value still has five columns";
  EXPECT_TRUE(outcome.Report.Complete());
  EXPECT_EQ(outcome.Report.PointsMissing, 3); // the last column: derivatives, nan at 3 holes

  s.Column.SetValue(3);
  const LoadReport report = s.LoadValues();
  s.FindValueRange();
  s.ColorCells();
  EXPECT_TRUE(report.Complete());
  EXPECT_EQ(report.PointsMissing, 4);
  EXPECT_TRUE(IsMissing(s.Cells[0][0].Value));
  EXPECT_EQ(s.Cells[4][3].Value, 8.5f);
  EXPECT_EQ(s.Extremes.PsiMin, 0.5);
  EXPECT_EQ(s.Extremes.PsiMax, 8.5);
  EXPECT_EQ(s.Extremes.Psi2Max, 72.25);
  EXPECT_DOUBLE_EQ(s.Scale.ScaleFactor, 6.0 / 8.5);
  EXPECT_NE(LoadMessage(fes, report).find("4 z 20"), std::string::npos) << LoadMessage(fes, report);
}

// A blank line between the header and the data used to give no columns and no values.
TEST(RealFiles, BlankLineAfterTheHeader) {
  Form1State s;
  const auto outcome = LoadWithoutAsking(s, Real("blank-after-header.dat"));
  ASSERT_EQ(outcome.Status, Form1State::LoadStatus::Loaded);
  EXPECT_EQ(s.Header.ColumnCount, 3);
  EXPECT_EQ(s.Column.Value(), 3);
  EXPECT_TRUE(outcome.Report.Complete()) << outcome.Report.PointsRead;
  EXPECT_EQ(s.Cells[0][0].Value, 0.25f);
  EXPECT_EQ(s.Cells[1][0].Value, 0.5f);
  EXPECT_EQ(s.Cells[0][1].Value, 0.75f);
  EXPECT_EQ(s.Cells[1][1].Value, 1.0f);
  EXPECT_EQ(LoadMessage(s.DataFile, outcome.Report), "");
}

struct MismatchCase {
  const char *Name;
  const char *File;
  const char *Says;
};

class CoordinatesAgainstGrid : public ::testing::TestWithParam<MismatchCase> {};

// The plot is still loaded whole; one message says what the file's x and y show.
TEST_P(CoordinatesAgainstGrid, LoadedAndTold) {
  Form1State s;
  const auto outcome = LoadWithoutAsking(s, Real(GetParam().File));
  ASSERT_EQ(outcome.Status, Form1State::LoadStatus::Loaded);
  EXPECT_TRUE(outcome.Report.Complete());
  EXPECT_TRUE(s.HasData());
  const std::string message = LoadMessage(s.DataFile, outcome.Report);
  if (*GetParam().Says == '\0') {
    EXPECT_EQ(outcome.Report.GridMismatch, "");
  } else {
    EXPECT_EQ(message, outcome.Report.GridMismatch);
    EXPECT_NE(message.find(GetParam().Says), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CoordinatesAgainstGrid,
    ::testing::Values(
        // 2d-grid.par says nx = 100 for rows of 101 points: used to be drawn sheared.
        MismatchCase{"RowsOf101WithNx100", "nx-off-by-one/psi.dat",
                     "x powtarza się co 101 punktów, a siatka ma nx = 100"},
        // Used to be drawn transposed without a word.
        MismatchCase{"YFastest", "y-fastest.dat", "najszybciej zmienia się w nim y, nie x"},
        MismatchCase{"FreeEnergyAgrees", "fes-holes/fes.dat", ""},
        MismatchCase{"BlankLineFileAgrees", "blank-after-header.dat", ""},
        MismatchCase{"ExampleWithHeaderGrid", "../../../examples/oscillator-header.dat", ""},
        MismatchCase{"ExampleWithGridFile", "../../../examples/oscillator-par/oscillator.dat", ""}),
    [](const auto &info) { return std::string(info.param.Name); });

// x and y shown themselves (column 1 or 2), or only two columns: nothing is checked.
TEST(RealFiles, NoCheckWhenCoordinatesAreShown) {
  Form1State s;
  LoadWithoutAsking(s, Real("nx-off-by-one/psi.dat"));
  s.Column.SetValue(1);
  EXPECT_EQ(s.LoadValues().GridMismatch, "");
  s.Column.SetValue(3);
  EXPECT_NE(s.LoadValues().GridMismatch, "");
}

} // namespace
