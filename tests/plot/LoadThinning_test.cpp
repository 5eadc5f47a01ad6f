// A grid whose cells exceed the memory budget (a small one here) loads as every k-th
// point of each row and column, k the smallest that fits, after the question; the
// grid then describes the thinned lattice and the message says so.
#include "grid/LoadStep.h"
#include "grid/PsiError.h"
#include "grid/ValueLoader.h"
#include "plot/Form1State.h"
#include "plot/ReloadCandidate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace psiview;

namespace {

constexpr int kNx = 41, kNy = 31;

// x from -4 to 4, y from -3 to 3, spacing 0.2; Psi = x y, a header grid line.
class ThinningFile : public ::testing::Test {
protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_'); // a parameterised case's name
    path_ = (std::filesystem::temp_directory_path() /
             ("psiview-thin-" + std::to_string(::getpid()) + "-" + name + ".dat"))
                .string();
    std::ofstream out(path_);
    out << "# x y Psi\n# nx = " << kNx << ", ny = " << kNy << ", Lx = 4, Ly = 3\n";
    for (int iy = 0; iy < kNy; ++iy) {
      for (int ix = 0; ix < kNx; ++ix) {
        const double x = -4 + 0.2 * ix, y = -3 + 0.2 * iy;
        out << x << ' ' << y << ' ' << x * y << '\n';
      }
      out << '\n';
    }
  }
  void TearDown() override { std::filesystem::remove(path_); }

  // A state whose cells may take `cells` cells, answering the question with `yes`.
  Form1State State(std::size_t cells, bool yes) {
    Form1State s;
    s.CellBudget = cells * sizeof(GridCell);
    s.ConfirmThinning = [this, yes](const std::string &q) {
      questions_.push_back(q);
      return yes;
    };
    return s;
  }

  std::string path_;
  std::vector<std::string> questions_;
};

TEST_F(ThinningFile, OverTheBudgetLoadsTheSmallestFittingStep) {
  // 41 x 31 = 1271 cells; 14 x 11 = 154 (step 3) fit in 200, 21 x 16 = 336 (step 2) do not.
  Form1State s = State(200, true);
  const auto outcome = s.LoadFile(path_, nullptr);
  ASSERT_EQ(outcome.Status, Form1State::LoadStatus::Loaded);
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_NE(questions_[0].find("41 x 31"), std::string::npos) << questions_[0];
  EXPECT_NE(questions_[0].find("co 3. punkt"), std::string::npos) << questions_[0];
  EXPECT_NE(questions_[0].find("14 x 11"), std::string::npos) << questions_[0];
  EXPECT_EQ(s.LoadStep, 3);
  EXPECT_EQ(s.Grid->GetNx(), 14);
  EXPECT_EQ(s.Grid->GetNy(), 11);
  EXPECT_NEAR(s.Grid->GetDx(), 0.6, 1e-12);
  EXPECT_NEAR(s.Grid->GetDy(), 0.6, 1e-12);
  EXPECT_DOUBLE_EQ(s.Grid->GetXmin(), -4.0);
  EXPECT_NEAR(s.Grid->GetXmax(), 3.8, 1e-12); // 13 steps of 0.6: the last column short of 4
  EXPECT_NEAR(s.Grid->GetYmax(), 3.0, 1e-12);
  ASSERT_EQ(s.Cells.Nx(), 14);
  ASSERT_EQ(s.Cells.Ny(), 11);
  CellArray full;
  ASSERT_TRUE(LoadValuesStream(path_, 2, 3, 3, kNx, kNy, full).Complete());
  for (int iy = 0; iy < 11; ++iy)
    for (int ix = 0; ix < 14; ++ix)
      ASSERT_EQ(s.Cells[ix][iy].Value, full[std::ptrdiff_t{3} * ix][std::ptrdiff_t{3} * iy].Value)
          << ix << "," << iy;
  EXPECT_TRUE(outcome.Report.Complete());
  const std::string message = LoadMessage(path_, outcome.Report);
  EXPECT_EQ(message.rfind("Z pliku " + std::filesystem::path(path_).filename().string() +
                              " (siatka 41 x 31) wczytano co 3. punkt każdego wiersza i "
                              "kolumny: 14 x 11 punktów.",
                          0),
            0u)
      << message;
  // The window covers the thinned grid.
  EXPECT_EQ(s.Range.Index.IxTo, 13);
  EXPECT_EQ(s.Range.Index.IyTo, 10);
}

TEST_F(ThinningFile, WithinTheBudgetNothingIsAskedOrThinned) {
  Form1State s = State(std::size_t{kNx} * kNy, true);
  s.LoadFile(path_, nullptr);
  EXPECT_TRUE(questions_.empty());
  EXPECT_EQ(s.LoadStep, 1);
  EXPECT_EQ(s.Cells.Nx(), kNx);
  EXPECT_EQ(s.Cells.Ny(), kNy);
}

TEST_F(ThinningFile, DeclinedQuestionTriesTheWholeGrid) {
  Form1State s = State(200, false);
  const auto outcome = s.LoadFile(path_, nullptr);
  EXPECT_EQ(questions_.size(), 1u);
  EXPECT_EQ(s.LoadStep, 1);
  EXPECT_EQ(s.Cells.Nx(), kNx); // the machine's own budget still holds this small grid
  EXPECT_EQ(LoadMessage(path_, outcome.Report), "");
}

TEST_F(ThinningFile, RequestedStepIsUsedWithoutAQuestionAndKeptByAReload) {
  Form1State s = State(std::size_t{kNx} * kNy, true);
  s.RequestedLoadStep = 2;
  s.LoadFile(path_, nullptr);
  EXPECT_TRUE(questions_.empty());
  EXPECT_EQ(s.LoadStep, 2);
  EXPECT_EQ(s.Cells.Nx(), 21);
  EXPECT_EQ(s.Cells.Ny(), 16);
  EXPECT_FLOAT_EQ(s.Cells[20][15].Value, 4.0f * 3.0f);
  ReloadCandidate next = ReloadCandidate::Read(s);
  next.CommitTo(s);
  EXPECT_EQ(s.LoadStep, 2);
  EXPECT_EQ(s.Cells.Nx(), 21);
  EXPECT_EQ(s.Grid->GetNx(), 21);
  EXPECT_FLOAT_EQ(s.Cells[20][15].Value, 12.0f);
}

// --load-step K: a step that leaves fewer than two points along an axis is refused
// with a message, the state holding no data; the largest allowed still loads.
struct RequestedStep {
  std::int32_t Step;
  const char *Error; // empty: loads
  const char *Says;  // in the error, or in the load's message
};

class RequestedSteps : public ThinningFile, public ::testing::WithParamInterface<RequestedStep> {};

TEST_P(RequestedSteps, LeaveTwoPointsAlongEachAxisOrAreRefused) {
  const RequestedStep &c = GetParam();
  Form1State s = State(std::size_t{kNx} * kNy, true);
  s.RequestedLoadStep = c.Step;
  std::string error, message;
  try {
    message = LoadMessage(path_, s.LoadFile(path_, nullptr).Report);
  } catch (const PsiError &e) {
    error = e.what();
  }
  if (*c.Error == '\0') {
    EXPECT_EQ(error, "");
    ASSERT_TRUE(s.HasData());
    EXPECT_GE(s.Cells.Nx(), 2);
    EXPECT_GE(s.Cells.Ny(), 2);
    EXPECT_NE(message.find(c.Says), std::string::npos) << message;
  } else {
    EXPECT_NE(error.find(c.Error), std::string::npos) << error;
    EXPECT_NE(error.find(c.Says), std::string::npos) << error;
    EXPECT_FALSE(s.HasData());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RequestedSteps,
    ::testing::Values(
        RequestedStep{30, "", "wczytano co 30. punkt każdego wiersza i kolumny: 2 x 2 punkty."},
        RequestedStep{20, "", "3 x 2 punkty."},
        RequestedStep{31, "Krok wczytywania 31 zostawia z siatki 41 x 31 pliku",
                      "tylko 2 x 1 punkt; potrzeba co najmniej 2 punktów wzdłuż każdej osi "
                      "(krok najwyżej 30)."},
        RequestedStep{41, "Krok wczytywania 41", "tylko 1 x 1 punkt;"},
        RequestedStep{1000, "Krok wczytywania 1000", "tylko 1 x 1 punkt;"}),
    [](const auto &info) { return "Step" + std::to_string(info.param.Step); });

TEST(LoadStep, SmallestStepAndThinnedCounts) {
  EXPECT_EQ(ThinnedCount(41, 3), 14);
  EXPECT_EQ(ThinnedCount(40, 3), 14);
  EXPECT_EQ(ThinnedCount(39, 3), 13);
  EXPECT_EQ(ThinnedCount(0, 3), 0);
  EXPECT_EQ(SmallestLoadStep(41, 31, 1271 * sizeof(GridCell)), 1);
  EXPECT_EQ(SmallestLoadStep(41, 31, 1270 * sizeof(GridCell)), 2);
  EXPECT_EQ(SmallestLoadStep(41, 31, 200 * sizeof(GridCell)), 3);
  // 11112^2 cells of 8 bytes fit in 1 GiB, 12500^2 do not.
  EXPECT_EQ(SmallestLoadStep(100000, 100000, std::size_t{1} << 30), 9);
  EXPECT_EQ(SmallestLoadStep(2000000000, 1, 8), 2000000000);
}

} // namespace
