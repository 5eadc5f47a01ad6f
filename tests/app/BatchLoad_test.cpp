// Files as other programs write them, through batch mode's load: the grid each one
// gets and from where, the column shown, the notes and the status the snapshot
// would end with. The fixtures live in tests/data/real/ (see its README).
#include "app/BatchLoad.h"
#include "grid/MissingValue.h"
#include "grid/PsiError.h"
#include "grid/ValueLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

using namespace psiview;

namespace {

std::string Real(const std::string &name) {
  return std::string(PSIVIEW_TEST_DATA) + "/real/" + name;
}

struct Expected {
  std::int32_t Nx;
  double XMin, XMax;
  std::int32_t Ny;
  double YMin, YMax;
};

struct BatchCase {
  const char *Name;
  const char *File;
  std::optional<Expected> Grid; // nullopt: the load fails
  int Column = 0;
  const char *Note = "";    // part of the notes; "" for none at all
  const char *Failure = ""; // part of the failure's message
  bool Transposed = false;
  bool Matrix = false;
  std::optional<GridParam> Given = std::nullopt;
};

constexpr double kPi = std::numbers::pi;

std::string Joined(const std::vector<std::string> &notes) {
  std::string all;
  for (const std::string &n : notes)
    all += n + "\n";
  return all;
}

class BatchFiles : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BatchFiles, GridColumnNotesAndStatus) {
  const BatchCase &c = GetParam();
  Form1State s;
  s.MatrixFile = c.Matrix;
  s.GivenGrid = c.Given;
  if (!c.Grid) {
    try {
      LoadForBatch(s, Real(c.File));
      FAIL() << "loaded without a grid";
    } catch (const PsiError &e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Brak parametrow sieci"), std::string::npos) << message;
      EXPECT_NE(message.find(c.Failure), std::string::npos) << message;
    }
    EXPECT_FALSE(s.HasData());
    return;
  }
  const BatchLoad load = LoadForBatch(s, Real(c.File));
  ASSERT_EQ(load.Outcome.Status, Form1State::LoadStatus::Loaded);
  ASSERT_TRUE(s.HasData());
  const GridParam &g = *s.Grid;
  EXPECT_EQ(g.nx, c.Grid->Nx);
  EXPECT_EQ(g.ny, c.Grid->Ny);
  EXPECT_NEAR(g.xmin, c.Grid->XMin, 1e-9);
  EXPECT_NEAR(g.xmax, c.Grid->XMax, 1e-9);
  EXPECT_NEAR(g.ymin, c.Grid->YMin, 1e-9);
  EXPECT_NEAR(g.ymax, c.Grid->YMax, 1e-9);
  EXPECT_EQ(s.Column.Value(), c.Column);
  EXPECT_EQ(s.ReadTransposed, c.Transposed);
  // Status 0 of a snapshot: read whole, and x and y agree with the grid.
  const LoadReport &report = load.Outcome.Report;
  EXPECT_TRUE(report.Complete()) << LoadMessage(s.DataFile, report);
  EXPECT_EQ(report.GridMismatch, "");
  const std::string notes = Joined(load.Notes);
  if (*c.Note == '\0')
    EXPECT_EQ(notes, "");
  else
    EXPECT_NE(notes.find(c.Note), std::string::npos) << notes;
  EXPECT_EQ(load.Notes.size(), *c.Note == '\0' ? 0u : 1u) << notes;
}

const GridParam kWideGrid(0, 62.83, 11, 0, 31.4159, 6, 0, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Files, BatchFiles,
    ::testing::Values(
        // Periodic torsions: 8 points from -pi to one spacing short of pi.
        BatchCase{"PlumedPeriodic", "plumed-periodic/fes.dat",
                  Expected{8, -kPi, kPi - kPi / 4, 8, -kPi, kPi - kPi / 4}, 5},
        // Non-periodic: the header's nbins counts the points, min and max included.
        BatchCase{"PlumedNonPeriodic", "plumed-nonperiodic/fes.dat", Expected{5, 0, 2, 3, -1, 1},
                  5},
        // SET lines the file's own columns contradict (6 bins, rows of 5): not used.
        BatchCase{"PlumedContradicted", "plumed-contradicted/fes.dat", Expected{5, 0, 2, 3, -1, 1},
                  5, "odczytano z jego kolumn x, y"},
        BatchCase{"PlumedWithHolesAndGridFile", "fes-holes/fes.dat",
                  Expected{5, -2, 2, 4, -1.5, 1.5}, 5},
        BatchCase{"GrossPitaevskiiFiveColumns", "gpe/psi.dat", Expected{9, -4, 4, 7, -3, 3}, 5,
                  "odczytano z jego kolumn x, y: nx = 9, x od -4 do 4, ny = 7, y od -3 do 3"},
        BatchCase{"YFastestOnAHeaderGrid", "same-data/y-fastest.dat", Expected{4, -3, 3, 3, -2, 2},
                  3, "najszybciej zmienia się y, nie x: wczytano go w tej kolejności", "", true},
        BatchCase{"YFastestInferred", "y-fastest-nogrid/psi.dat", Expected{4, -3, 3, 3, -2, 2}, 3,
                  "Najszybciej zmienia się w nim y", "", true},
        BatchCase{"Matrix", "matrix/psi.mat", Expected{6, 0, 5, 4, 0, 3}, 1, "", "", false, true},
        BatchCase{"MatrixOnAGivenGrid", "matrix/psi.mat", Expected{6, -1, 1, 4, 0, 0.3}, 1, "", "",
                  false, true, GridParam(-1, 1, 6, 0, 0.3, 4, 0, 0, 0)},
        BatchCase{"WideGridInferred", "wide-grid/psi.dat", Expected{11, 0, 62.83, 6, 0, 31.4159}, 3,
                  "nx = 11, x od 0 do 62.83"},
        BatchCase{"WideGridGiven", "wide-grid/psi.dat", Expected{11, 0, 62.83, 6, 0, 31.4159}, 3,
                  "", "", false, false, kWideGrid},
        // The given grid comes before the header's own.
        BatchCase{"GivenBeforeHeader", "re-im-abs/psi.dat", Expected{6, 0, 10, 5, 0, 4}, 3, "", "",
                  false, false, GridParam(0, 10, 6, 0, 4, 5, 0, 0, 0)},
        // Re, Im, |Psi| are no coordinates: nothing to hold against the grid.
        BatchCase{"ReImAbsOnAHeaderGrid", "re-im-abs/psi.dat", Expected{6, -3, 3, 5, -2, 2}, 3},
        BatchCase{"Ragged", "ragged/psi.dat", std::nullopt, 0, "",
                  "nierówne wiersze od wiersza 9 pliku"},
        BatchCase{"TwoColumns", "two-columns/psi.dat", std::nullopt, 0, "",
                  "plik ma 2 kolumny, a do odczytania siatki trzeba trzech"}),
    [](const auto &info) { return std::string(info.param.Name); });

// The transposed read of a y-fastest file fills every cell as the x-fastest file of
// the same data does.
TEST(BatchFiles, YFastestFileLoadsAsItsXFastestTwin) {
  Form1State x, y, inferred;
  LoadForBatch(x, Real("same-data/x-fastest.dat"));
  LoadForBatch(y, Real("same-data/y-fastest.dat"));
  LoadForBatch(inferred, Real("y-fastest-nogrid/psi.dat"));
  ASSERT_TRUE(x.HasData() && y.HasData() && inferred.HasData());
  for (std::int32_t ix = 0; ix < 4; ++ix)
    for (std::int32_t iy = 0; iy < 3; ++iy) {
      EXPECT_EQ(y.Cells[ix][iy].Value, x.Cells[ix][iy].Value) << ix << "," << iy;
      EXPECT_EQ(inferred.Cells[ix][iy].Value, x.Cells[ix][iy].Value) << ix << "," << iy;
    }
  EXPECT_EQ(x.Cells[3][0].Value, -17.0f); // x = 3, y = -2
  EXPECT_EQ(x.Extremes.PsiMin, y.Extremes.PsiMin);
  EXPECT_EQ(x.Extremes.PsiMax, y.Extremes.PsiMax);
}

// Row j of a matrix is y index j, number i of the row x index i.
TEST(BatchFiles, MatrixRowsAreY) {
  Form1State s;
  s.MatrixFile = true;
  LoadForBatch(s, Real("matrix/psi.mat"));
  ASSERT_TRUE(s.HasData());
  EXPECT_EQ(s.Cells[1][0].Value, 0.47943f);
  EXPECT_EQ(s.Cells[0][3].Value, -0.0f);
  EXPECT_EQ(s.Cells[5][3].Value, -0.30214f);
  EXPECT_EQ(s.Cells[2][1].Value, 0.64359f);
}

// A file cut short: the cells never read are holes, out of the extremes.
TEST(BatchFiles, UnreadCellsAreMissing) {
  Form1State s;
  s.GivenGrid = GridParam(-4, 4, 9, -3, 3, 8, 0, 0, 0); // one row more than the file has
  const BatchLoad load = LoadForBatch(s, Real("gpe/psi.dat"));
  ASSERT_TRUE(s.HasData());
  EXPECT_EQ(load.Outcome.Report.PointsRead, 63);
  EXPECT_FALSE(IsMissing(s.Cells[8][6].Value));
  for (std::int32_t ix = 0; ix < 9; ++ix)
    EXPECT_TRUE(IsMissing(s.Cells[ix][7].Value)) << ix;
  EXPECT_NE(LoadMessage(s.DataFile, load.Outcome.Report).find("Wczytano 63 z 72"),
            std::string::npos);
  s.Column.SetValue(3); // the density: above 0 at every point read
  s.LoadValues();
  s.FindValueRange();
  EXPECT_GT(s.Extremes.PsiMin, 0.0019); // not the 0 of the row never read
  EXPECT_LT(s.Extremes.PsiMin, 0.002);
}

} // namespace
