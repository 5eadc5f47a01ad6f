// The main window's state driven without a window: the load steps and the partial
// re-runs after a mode change, on a small signed Psi whose scale is known by hand.
#include "plot/Form1State.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <unistd.h>

using namespace psiview;

namespace {

// 3 x 2 points, Psi in the fifth column: 1 -3 2 in the first row, 0.5 1.5 -1 in the
// second. |Psi| is largest at -3, Psi^2 runs from 0.25 to 9.
std::string SignedPsi() {
  return std::string(PSIVIEW_TEST_DATA) + "/plot/signed-psi.dat";
}

Form1State Loaded() {
  Form1State state;
  const auto outcome = state.LoadFile(SignedPsi(), nullptr);
  EXPECT_EQ(outcome.Status, Form1State::LoadStatus::Loaded);
  return state;
}

void ExpectScale(const HeightScale &s, double factor, double zMin, double zMax) {
  EXPECT_DOUBLE_EQ(s.ScaleFactor, factor);
  EXPECT_DOUBLE_EQ(s.ZMin, zMin);
  EXPECT_DOUBLE_EQ(s.ZMax, zMax);
}

TEST(Form1StateLoad, RunsEveryStepFromTheFileToTheColours) {
  Form1State state = Loaded();
  ASSERT_TRUE(state.HasData());
  EXPECT_TRUE(state.FileLoaded);
  EXPECT_EQ(state.Grid->GetNx(), 3);
  EXPECT_EQ(state.Grid->GetNy(), 2);
  EXPECT_EQ(state.Header.ColumnCount, 5);
  EXPECT_EQ(state.Range.Index.IxFrom, 0);
  EXPECT_EQ(state.Range.Index.IxTo, 2);
  EXPECT_EQ(state.Range.Index.IyTo, 1);
  EXPECT_EQ(state.Cells[1][0].Value, -3.0f);
  EXPECT_EQ(state.Cells[2][1].Value, -1.0f);
  EXPECT_DOUBLE_EQ(state.Extremes.PsiMin, -3.0);
  EXPECT_DOUBLE_EQ(state.Extremes.PsiMax, 2.0);
  EXPECT_DOUBLE_EQ(state.Extremes.Psi2Min, 0.25);
  EXPECT_DOUBLE_EQ(state.Extremes.Psi2Max, 9.0);
  ExpectScale(state.Scale, 2.0, -6.0, 4.0);
  // The default palette is the uniform red.
  EXPECT_EQ(state.Cells[0][1].Color, (ColorRGB{255, 0, 0}));
}

TEST(Form1StateLoad, AMissingFileLeavesNoData) {
  Form1State state;
  const auto outcome = state.LoadFile(SignedPsi() + ".missing", nullptr);
  EXPECT_EQ(outcome.Status, Form1State::LoadStatus::OpenFailed);
  EXPECT_FALSE(state.HasData());
}

TEST(Form1StateModes, ShowPsi2RescalesAtOnceAndBack) {
  Form1State state = Loaded();
  state.SetShowPsi2(true);
  EXPECT_TRUE(state.ShowPsi2);
  ExpectScale(state.Scale, 6.0 / 9.0, 0.25 * 6.0 / 9.0, 6.0);
  state.SetShowPsi2(false);
  ExpectScale(state.Scale, 2.0, -6.0, 4.0);
}

TEST(Form1StateModes, ANarrowerWindowTakesItsOwnExtremes) {
  Form1State state = Loaded();
  state.SetDisplayRange(1, 1, -1, 1); // the last column of points: 2 and -1
  EXPECT_EQ(state.Range.Index.IxFrom, 2);
  EXPECT_EQ(state.Range.Index.IxTo, 2);
  state.FindValueRange();
  EXPECT_DOUBLE_EQ(state.Extremes.PsiMin, -1.0);
  EXPECT_DOUBLE_EQ(state.Extremes.PsiMax, 2.0);
  ExpectScale(state.Scale, 3.0, -3.0, 6.0);
}

// Cached geometry sees new view numbers by itself; only rewritten cells need a new
// revision.
TEST(Form1StateModes, OnlyStepsThatRewriteTheCellsGiveThemANewRevision) {
  Form1State state = Loaded();
  const std::uint64_t loaded = state.CellsRevision();
  EXPECT_EQ(state.View().CellsRevision, loaded);
  state.SetShowPsi2(true);
  state.SetDisplayRange(0, 1, -1, 1);
  EXPECT_EQ(state.CellsRevision(), loaded);
  state.PaletteKind = 0;
  state.ColorCells();
  const std::uint64_t recoloured = state.CellsRevision();
  EXPECT_NE(recoloured, loaded);
  EXPECT_EQ(state.View().CellsRevision, recoloured);
  state.ReleaseCells();
  EXPECT_NE(state.CellsRevision(), recoloured);
}

// Without a threshold set, whether a colouring goes to the runner (whose panel shows
// by the time taken) does not hang on the CPU count: a 600 x 500 grid does, a
// 300 x 200 one does not, on any machine.
TEST(Form1StateModes, ByDefaultAQuarterMillionCellsGoThroughTheRunner) {
  for (const auto &[nx, ny, viaRunner] : {std::tuple{600, 500, true}, {300, 200, false}}) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("psiview-runner-" + std::to_string(::getpid()) + "-" + std::to_string(nx) + ".dat");
    {
      std::ofstream out(path);
      out << "# x y Psi\n# nx = " << nx << ", ny = " << ny << ", Lx = 1, Ly = 1\n";
      out.precision(9);
      for (int iy = 0; iy < ny; ++iy)
        for (int ix = 0; ix < nx; ++ix)
          out << -1.0 + 2.0 * ix / (nx - 1) << ' ' << -1.0 + 2.0 * iy / (ny - 1) << ' '
              << 0.001 * (ix - iy) << '\n';
    }
    Form1State state;
    ASSERT_EQ(state.LoadFile(path.string(), nullptr).Status, Form1State::LoadStatus::Loaded);
    std::filesystem::remove(path);
    int runs = 0;
    state.RunColoring = [&](const Form1State::ColorWork &work) {
      ++runs;
      work(nullptr);
    };
    state.ColorCells();
    EXPECT_EQ(runs, viaRunner ? 1 : 0) << nx << " x " << ny;
  }
}

// A colouring of at least ColorWorkerCells cells goes through the runner (in the window:
// another thread and a panel), a smaller one does not; the bytes are the same.
TEST(Form1StateModes, LargeColouringsGoThroughTheRunnerWithTheSameBytes) {
  for (const std::int64_t threshold : {6, 7}) { // the grid has 3 x 2 cells
    Form1State state = Loaded();
    int runs = 0;
    std::int64_t total = -1, done = -1;
    state.RunColoring = [&](const Form1State::ColorWork &work) {
      ++runs;
      ColorProgress progress;
      work(&progress);
      total = progress.CellsTotal;
      done = progress.CellsDone;
    };
    state.ColorWorkerCells = threshold;
    state.PaletteKind = PaletteKinds::Temperature;
    const std::uint64_t before = state.CellsRevision();
    state.ColorCells();
    EXPECT_NE(state.CellsRevision(), before);
    EXPECT_EQ(runs, threshold <= 6 ? 1 : 0) << threshold;
    if (runs == 1) {
      EXPECT_EQ(total, 6);
      EXPECT_EQ(done, 6);
    }
    CellArray plain = CellArray::Allocate(3, 2);
    for (std::int32_t ix = 0; ix < 3; ++ix)
      for (std::int32_t iy = 0; iy < 2; ++iy)
        plain[ix][iy].Value = state.Cells[ix][iy].Value;
    ColorParams p;
    p.Window = state.Range.Index;
    p.Step = state.Step;
    p.ScaleFactor = state.Scale.ScaleFactor;
    p.ZMin = state.Scale.ZMin;
    p.ZMax = state.Scale.ZMax;
    p.PaletteKind = state.PaletteKind;
    ColorCellsPlain(plain, p);
    for (std::int32_t ix = 0; ix < 3; ++ix)
      for (std::int32_t iy = 0; iy < 2; ++iy)
        EXPECT_TRUE(state.Cells[ix][iy].Color == plain[ix][iy].Color) << ix << "," << iy;
  }
}

} // namespace
