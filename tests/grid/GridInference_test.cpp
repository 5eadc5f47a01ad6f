// The grid read off a file's own x and y columns, for the grid dialog's boxes.
#include "grid/GridInference.h"
#include "grid/HeaderScan.h"

#include "GridTestFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace psiview;

namespace {

std::string Real(const std::string &name) {
  return std::string(PSIVIEW_TEST_DATA) + "/real/" + name;
}

// A failed header scan and columns that give no grid both come back as nullopt, so a table case
// that expects nullopt does not tell the two apart.
std::optional<GridParam> InferFor(const std::string &path) {
  const auto info = ScanHeader(path);
  if (!info)
    return std::nullopt;
  return InferGrid(path, info->HeaderLineCount, info->ColumnCount);
}

struct Inferred {
  double xmin, xmax;
  int nx;
  double ymin, ymax;
  int ny;
};

// One table serves stored files and short inline ones. Written is the last field and defaults to
// false, so cases for stored files can leave it out.
struct InferCase {
  const char *Name;
  std::string File;                 // under tests/data/real, or the content when Written
  std::optional<Inferred> Expected; // nullopt: the boxes stay empty
  bool Written = false;
};

class InferGridTable : public ::testing::TestWithParam<InferCase> {};

TEST_P(InferGridTable, FromTheFilesOwnColumns) {
  const InferCase &c = GetParam();
  TempFolder dir;
  const std::string path = c.Written ? dir.Write("d.dat", c.File) : Real(c.File);
  const std::optional<GridParam> grid = InferFor(path);
  // Both optionals must agree before either is read. After this assertion and the early return
  // below, grid and c.Expected both hold a value and can be dereferenced.
  ASSERT_EQ(grid.has_value(), c.Expected.has_value());
  if (!grid)
    return;
  // Bounds are compared exactly, without a tolerance, so an inferred bound must equal the expected
  // double to the last bit.
  EXPECT_EQ(grid->xmin, c.Expected->xmin);
  EXPECT_EQ(grid->xmax, c.Expected->xmax);
  EXPECT_EQ(grid->nx, c.Expected->nx);
  EXPECT_EQ(grid->ymin, c.Expected->ymin);
  EXPECT_EQ(grid->ymax, c.Expected->ymax);
  EXPECT_EQ(grid->ny, c.Expected->ny);
  EXPECT_EQ(grid->dim, 2);
}

// A grid needs even steps, whole rows and at least two rows. UnevenSteps has x = 0, 1, 3, so its
// steps are 1 and 2. LastPointOffTheRows has rows of two points and five points in all, which
// leaves one over. SmallestGrid is the lower limit, with two points on each axis.
INSTANTIATE_TEST_SUITE_P(
    Files, InferGridTable,
    ::testing::Values(
        InferCase{"NoGridSource", "no-grid/psi.dat", Inferred{-2, 2, 9, -1.5, 1.5, 7}},
        // "#! SET" lines are not needed; holes in the values do not matter.
        InferCase{"FreeEnergy", "fes-holes/fes.dat", Inferred{-2, 2, 5, -1.5, 1.5, 4}},
        // The file's own rows, whatever a 2d-grid.par beside it says.
        InferCase{"RowsOf101", "nx-off-by-one/psi.dat", Inferred{-5, 5, 101, -1, 1, 3}},
        InferCase{"YFastestIsNoXFastestGrid", "y-fastest.dat", std::nullopt},
        InferCase{"OneRowOnly", "# x y v\n0 0 1\n1 0 2\n2 0 3\n", std::nullopt, true},
        InferCase{"UnevenSteps", "# x y v\n0 0 1\n1 0 2\n3 0 3\n0 1 4\n1 1 5\n3 1 6\n",
                  std::nullopt, true},
        InferCase{"YChangesWithinARow", "# x y v\n0 0 1\n1 0.5 2\n0 1 3\n1 1 4\n", std::nullopt,
                  true},
        InferCase{"LastPointOffTheRows", "# x y v\n0 0 1\n1 0 2\n0 1 3\n1 1 4\n0 2 5\n",
                  std::nullopt, true},
        InferCase{"TextAfterTheData", "# x y v\n0 0 1\n1 0 2\n0 1 3\n1 1 4\nend\n", std::nullopt,
                  true},
        InferCase{"TwoColumnsHaveNoCoordinates", "0 0\n1 0\n0 1\n1 1\n", std::nullopt, true},
        InferCase{"SmallestGrid", "0 0 1\n1 0 2\n0 1 3\n1 1 4\n", Inferred{0, 1, 2, 0, 1, 2},
                  true}),
    [](const auto &info) { return std::string(info.param.Name); });

struct ReasonCase {
  const char *Name;
  std::string Content;
  const char *Says;
};

class InferenceReasons : public ::testing::TestWithParam<ReasonCase> {};

// When the columns give no grid, the user is told why, where the file shows it.
TEST_P(InferenceReasons, SayWhy) {
  TempFolder dir;
  const std::string path = dir.Write("d.dat", GetParam().Content);
  const auto info = ScanHeader(path);
  // InferGridFrom takes its line and column counts from info, so the test cannot go on without it.
  ASSERT_TRUE(info.has_value());
  const InferredGrid inferred = InferGridFrom(path, info->HeaderLineCount, info->ColumnCount);
  EXPECT_FALSE(inferred.Grid.has_value());
  // Says is only a part of the message, so the wording around it may change. The whole reason is
  // printed when the part is not found.
  EXPECT_NE(inferred.Reason.find(GetParam().Says), std::string::npos) << inferred.Reason;
}

INSTANTIATE_TEST_SUITE_P(
    Files, InferenceReasons,
    ::testing::Values(
        ReasonCase{"TwoColumns", "0 1\n1 2\n", "plik ma 2 kolumny"},
        ReasonCase{"OneColumn", "1\n2\n", "plik ma 1 kolumnę"},
        ReasonCase{"SecondRowShort", "# x y v\n0 0 1\n1 0 2\n2 0 3\n0 1 4\n1 1 5\n0 2 6\n",
                   "nierówne wiersze od wiersza 7 pliku: drugi wiersz siatki nie powtarza "
                   "pierwszego (3 punkty)"},
        ReasonCase{"SecondRowCutByTheEnd", "# x y v\n0 0 1\n1 0 2\n2 0 3\n0 1 4\n",
                   "drugi wiersz siatki jest krótszy od pierwszego"},
        ReasonCase{"UnevenFirstRow", "# x y v\n0 0 1\n1 0 2\n3 0 3\n", "od wiersza 4 pliku"},
        ReasonCase{"BothChange", "# Re Im Abs\n0.1 0.2 0.3\n0.2 0.1 0.3\n",
                   "x i y zmieniają się naraz"},
        ReasonCase{"OneRow", "# x y v\n0 0 1\n1 0 2\n2 0 3\n", "tylko jeden wiersz siatki"},
        ReasonCase{"WordForX", "# x y v\n0 0 1\nabc 0 2\n", "coś innego niż liczba (wiersz 3"},
        ReasonCase{"Parametric", "# x y v\n0 0 1\n0 0 2\n", "te same x i y"}),
    [](const auto &info) { return std::string(info.param.Name); });

// InferGrid gives nullopt for this same file in the table above, while InferGridFrom returns a
// grid and sets YFastest. A caller of InferGridFrom therefore has to look at the flag as well as
// at Grid, since a grid alone does not mean that x changes fastest.
TEST(InferGridFrom, YFastestFileGivesItsGridTurned) {
  const auto info = ScanHeader(Real("y-fastest.dat"));
  ASSERT_TRUE(info.has_value());
  const InferredGrid inferred =
      InferGridFrom(Real("y-fastest.dat"), info->HeaderLineCount, info->ColumnCount);
  ASSERT_TRUE(inferred.Grid.has_value()) << inferred.Reason;
  EXPECT_TRUE(inferred.YFastest);
  EXPECT_EQ(inferred.Grid->nx, 5);
  EXPECT_EQ(inferred.Grid->xmin, -2.0);
  EXPECT_EQ(inferred.Grid->xmax, 2.0);
  EXPECT_EQ(inferred.Grid->ny, 5);
  EXPECT_EQ(inferred.Grid->ymin, -2.0);
  EXPECT_EQ(inferred.Grid->ymax, 2.0);
  EXPECT_NE(InferredGridNote("y-fastest.dat", inferred).find("Najszybciej zmienia się w nim y"),
            std::string::npos);
}

} // namespace
