// What is shown of a complex value: the quantities of single points, the cells'
// values written from their parts, and the main window's state loading a vortex.
#include "plot/Quantity.h"

#include "VortexFile.h"

#include "grid/PsiError.h"
#include "plot/Form1State.h"
#include "plot/ReloadCandidate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace psiview;

namespace {

constexpr double kPi = std::numbers::pi;

struct PhaseCase {
  float re, im;
  double phase;
};

class Phase : public ::testing::TestWithParam<PhaseCase> {};

// atan2 with -pi folded onto pi: the phase lies in (-pi, pi].
TEST_P(Phase, LiesInTheHalfOpenInterval) {
  const PhaseCase &c = GetParam();
  EXPECT_DOUBLE_EQ(PhaseOf(c.re, c.im), c.phase) << c.re << " " << c.im;
  EXPECT_GT(PhaseOf(c.re, c.im), -kPi);
  EXPECT_LE(PhaseOf(c.re, c.im), kPi);
}

INSTANTIATE_TEST_SUITE_P(Table, Phase,
                         ::testing::Values(PhaseCase{1, 0, 0}, PhaseCase{0, 1, kPi / 2},
                                           PhaseCase{-1, 0, kPi}, PhaseCase{-1, -0.0f, kPi},
                                           PhaseCase{0, -1, -kPi / 2}, PhaseCase{0, 0, 0},
                                           PhaseCase{-2, -2, -3 * kPi / 4},
                                           PhaseCase{1, 1, kPi / 4}));

struct QuantityCase {
  ComplexQuantity q;
  float re, im;
  float expected;
};

class Quantities : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(Quantities, OfOnePoint) {
  const QuantityCase &c = GetParam();
  EXPECT_FLOAT_EQ(QuantityOf(c.re, c.im, c.q), c.expected) << ComplexQuantityName(c.q);
  // A point with either part missing has no value, whatever is shown.
  EXPECT_TRUE(std::isnan(QuantityOf(std::nanf(""), c.im, c.q)));
  EXPECT_TRUE(std::isnan(QuantityOf(c.re, std::nanf(""), c.q)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Quantities,
    ::testing::Values(QuantityCase{ComplexQuantity::Re, 3, -4, 3},
                      QuantityCase{ComplexQuantity::Im, 3, -4, -4},
                      QuantityCase{ComplexQuantity::Abs, 3, -4, 5},
                      QuantityCase{ComplexQuantity::Abs2, 3, -4, 25},
                      QuantityCase{ComplexQuantity::Arg, 0, 2, static_cast<float>(kPi / 2)},
                      // Squares below float, summed in double and rounded once.
                      QuantityCase{ComplexQuantity::Abs2, 1e-30f, 1e-30f, 0.0f},
                      QuantityCase{ComplexQuantity::Abs2, 3e-23f, 4e-23f, 2.5e-45f},
                      // Beyond float's range squared, in range once rounded from double.
                      QuantityCase{ComplexQuantity::Abs, 2e38f, 2e38f, 2.8284271e38f}));

TEST(QuantityWords, RoundTripAndAnyCase) {
  for (const ComplexQuantity q : kAllQuantities)
    EXPECT_EQ(QuantityFromWord(QuantityWord(q)), q);
  EXPECT_EQ(QuantityFromWord("ARG"), ComplexQuantity::Arg);
  EXPECT_EQ(QuantityFromWord("Abs2"), ComplexQuantity::Abs2);
  EXPECT_FALSE(QuantityFromWord("phase").has_value());
  EXPECT_STREQ(ComplexQuantityName(ComplexQuantity::Abs2), "|Psi|^2");
  EXPECT_STREQ(ComplexQuantityName(ComplexQuantity::Arg), "arg Psi");
}

// The cells' values become the quantity of their parts; the density is re^2 + im^2
// to float rounding (at most half a unit in the last place of the exact sum).
TEST(ApplyQuantity, DensityOfAVortexIsReSquaredPlusImSquared) {
  const int n = 301;
  CellArray cells = CellArray::Allocate(n, n, true);
  for (int ix = 0; ix < n; ++ix)
    for (int iy = 0; iy < n; ++iy) {
      const double x = -6 + 12.0 * ix / (n - 1), y = -6 + 12.0 * iy / (n - 1);
      cells.Re()[ix * n + iy] = static_cast<float>(VortexFile::Re(x, y));
      cells.Im()[ix * n + iy] = static_cast<float>(VortexFile::Im(x, y));
    }
  for (unsigned threads : {1u, 4u, 0u}) {
    ApplyQuantity(cells, ComplexQuantity::Abs2, threads);
    for (int i = 0; i < n * n; ++i) {
      const double re = cells.Re()[i], im = cells.Im()[i];
      const double exact = re * re + im * im;
      const float got = cells.Data()[i].Value;
      ASSERT_LE(std::fabs(got - exact), 0.5 * std::fabs(std::nextafter(got, 1e30f) - got))
          << i << " threads " << threads;
      ASSERT_EQ(QuantitiesAt(cells, i / n, i % n).Abs2, got);
    }
  }
  ApplyQuantity(cells, ComplexQuantity::Im);
  EXPECT_EQ(cells[n - 1][n - 1].Value, cells.Im()[n * n - 1]);
}

TEST(ApplyQuantity, LeavesARealArrayAndReadsItsValueAsRe) {
  CellArray cells = CellArray::Allocate(2, 1);
  cells[1][0].Value = -2.0f;
  ApplyQuantity(cells, ComplexQuantity::Abs2);
  EXPECT_EQ(cells[1][0].Value, -2.0f);
  const PointQuantities p = QuantitiesAt(cells, 1, 0);
  EXPECT_EQ(p.Re, -2.0f);
  EXPECT_EQ(p.Im, 0.0f);
  EXPECT_EQ(p.Abs2, 4.0f);
  EXPECT_DOUBLE_EQ(p.Arg, kPi);
}

TEST(ComplexReadout, NamesEveryQuantityOfThePoint) {
  PointQuantities p;
  p.Re = -0.5f;
  p.Im = 0.25f;
  p.Abs2 = 0.3125f;
  p.Arg = 2.5;
  EXPECT_EQ(ComplexReadoutText(p), "Re=-0.5  Im=0.25  |Psi|^2=0.3125  arg=2.5");
}

Form1State LoadedVortex(const VortexFile &file, std::pair<std::string, std::string> columns) {
  Form1State state;
  state.ComplexRequest = std::move(columns);
  EXPECT_EQ(state.LoadFile(file.Path(), nullptr).Status, Form1State::LoadStatus::Loaded);
  return state;
}

// Asked for by header names or numbers, both parts come from one load; |Psi|^2 is
// shown, scaled as |Psi|^2 of real data is (the largest density at the target).
TEST(ComplexState, LoadsBothPartsAndShowsTheDensity) {
  const VortexFile file;
  for (const auto &columns : {std::pair<std::string, std::string>{"re", "im"},
                              std::pair<std::string, std::string>{"4", "5"}}) {
    Form1State state = LoadedVortex(file, columns);
    ASSERT_TRUE(state.IsComplex());
    EXPECT_EQ(state.Column.Value(), 4);
    EXPECT_EQ(state.ImColumn, 5);
    EXPECT_EQ(state.Shown, ComplexQuantity::Abs2);
    EXPECT_EQ(state.QuantityLabel(), "|Psi|^2");
    const int n = file.N();
    double most = 0;
    for (int ix = 0; ix < n; ++ix)
      for (int iy = 0; iy < n; ++iy) {
        const PointQuantities p = QuantitiesAt(state.Cells, ix, iy);
        EXPECT_FLOAT_EQ(p.Re, static_cast<float>(VortexFile::Re(file.X(ix), file.X(iy))));
        EXPECT_EQ(state.Cells[ix][iy].Value, p.Abs2);
        most = std::max(most, static_cast<double>(p.Abs2));
      }
    EXPECT_DOUBLE_EQ(state.Extremes.PsiMax, most);
    EXPECT_DOUBLE_EQ(state.Scale.ScaleFactor, state.ScaleTarget / most);
    EXPECT_DOUBLE_EQ(state.Scale.ZMax, state.ScaleTarget);
    EXPECT_FALSE(state.View().ShowPsi2);
    EXPECT_TRUE(state.View().Complex);
  }
}

// Each quantity rewrites the values, extremes and scale: the phase spans (-pi, pi]
// and is scaled as a signed Psi; Re shows the real part; ShowPsi2 squares nothing.
TEST(ComplexState, EachQuantityRescales) {
  const VortexFile file;
  Form1State state = LoadedVortex(file, {"re", "im"});
  const std::uint64_t revision = state.CellsRevision();
  state.SetQuantity(ComplexQuantity::Arg);
  EXPECT_GT(state.CellsRevision(), revision);
  EXPECT_EQ(state.QuantityLabel(), "arg Psi");
  EXPECT_GT(state.Extremes.PsiMin, -kPi - 1e-6);
  EXPECT_LT(state.Extremes.PsiMin, -3.0);
  EXPECT_NEAR(state.Extremes.PsiMax, kPi, 1e-6);
  EXPECT_NEAR(state.Scale.ScaleFactor, state.ScaleTarget / state.Extremes.PsiMax, 1e-12);
  state.SetQuantity(ComplexQuantity::Re);
  state.SetShowPsi2(true);
  EXPECT_EQ(state.Cells[0][0].Value, state.Cells.Re()[0]);
  EXPECT_LT(state.Extremes.PsiMin, 0.0);
  const double largest = std::max(-state.Extremes.PsiMin, state.Extremes.PsiMax);
  EXPECT_DOUBLE_EQ(state.Scale.ScaleFactor, state.ScaleTarget / largest);
  EXPECT_FALSE(state.SquaresValues());
  EXPECT_EQ(state.QuantityLabel(), "Re Psi");
}

// Real data keep ShowPsi2's meaning: the quantity is not theirs.
TEST(ComplexState, RealDataKeepShowPsi2) {
  const VortexFile file;
  Form1State state;
  ASSERT_EQ(state.LoadFile(file.Path(), nullptr).Status, Form1State::LoadStatus::Loaded);
  EXPECT_FALSE(state.IsComplex());
  EXPECT_EQ(state.Column.Value(), 5); // the last column, as before
  state.SetQuantity(ComplexQuantity::Arg);
  state.SetShowPsi2(true);
  EXPECT_TRUE(state.SquaresValues());
  EXPECT_EQ(state.QuantityLabel(), "|im|^2"); // the column's own name
  EXPECT_DOUBLE_EQ(state.Scale.ScaleFactor, state.ScaleTarget / state.Extremes.Psi2Max);
}

// The header naming re and im: asked once per file, and only a yes reads them.
TEST(ComplexState, OffersTheNamedColumnsOncePerFile) {
  const VortexFile file;
  Form1State state;
  std::vector<std::pair<int, int>> asked;
  bool answer = false;
  state.OfferComplex = [&](const ValueColumns &named) {
    asked.emplace_back(named.Re, named.Im);
    return answer;
  };
  ASSERT_EQ(state.LoadFile(file.Path(), nullptr).Status, Form1State::LoadStatus::Loaded);
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{4, 5}}));
  EXPECT_FALSE(state.IsComplex());
  answer = true;
  state.LoadFile(file.Path(), nullptr); // the same file: not asked again
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_FALSE(state.IsComplex());
  const VortexFile other(21);
  ASSERT_EQ(state.LoadFile(other.Path(), nullptr).Status, Form1State::LoadStatus::Loaded);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(state.IsComplex());
  EXPECT_EQ(state.Column.Value(), 4);
  // Kept for the next file that has the columns, and not asked about again.
  state.LoadFile(file.Path(), nullptr);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(state.IsComplex());
  EXPECT_EQ(state.Column.Value(), 4);
}

struct NamesCase {
  const char *names;
  bool offered;
};

class OfferedNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(OfferedNames, OnlyForReAndImInAnyCase) {
  const VortexFile file(11, 6.0, GetParam().names);
  Form1State state;
  bool offered = false;
  state.OfferComplex = [&](const ValueColumns &) { return offered = true; };
  state.LoadFile(file.Path(), nullptr);
  EXPECT_EQ(offered, GetParam().offered) << GetParam().names;
  EXPECT_EQ(state.IsComplex(), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Table, OfferedNames,
                         ::testing::Values(NamesCase{"x y density re im", true},
                                           NamesCase{"x y rho Real Imag", true},
                                           NamesCase{"x y n RE IM", true},
                                           NamesCase{"x y density re phase", false},
                                           NamesCase{"x y density psi_r psi_i", false}));

TEST(ComplexState, AColumnTheFileLacksEndsTheLoad) {
  const VortexFile file;
  Form1State state;
  state.ComplexRequest = {"re", "imaginary"};
  EXPECT_THROW(state.LoadFile(file.Path(), nullptr), PsiError);
  state.ComplexRequest = {"4", "6"};
  EXPECT_THROW(state.LoadFile(file.Path(), nullptr), PsiError);
  EXPECT_FALSE(state.ComplexRequest.has_value());
}

// A reload ("Odśwież", a watched file) reads the complex value again, with what is
// shown of it.
TEST(ComplexState, AReloadKeepsTheComplexValue) {
  const VortexFile file;
  Form1State state = LoadedVortex(file, {"re", "im"});
  state.SetQuantity(ComplexQuantity::Arg);
  const float before = state.Cells[3][7].Value;
  ReloadCandidate::Read(state).CommitTo(state);
  ASSERT_TRUE(state.IsComplex());
  EXPECT_EQ(state.Shown, ComplexQuantity::Arg);
  EXPECT_EQ(state.Cells[3][7].Value, before);
  EXPECT_NEAR(state.Extremes.PsiMax, kPi, 1e-6);
}

// Complex cells cost twice a real one: a budget the real grid fits in asks to thin
// the complex one.
TEST(ComplexState, ThinnedWhenOnlyTheRealGridFits) {
  const VortexFile file(101);
  const std::size_t real = std::size_t{101} * 101 * sizeof(GridCell);
  for (const bool complex : {false, true}) {
    Form1State state;
    state.CellBudget = real + real / 2;
    bool asked = false;
    state.ConfirmThinning = [&](const std::string &) { return asked = true; };
    if (complex)
      state.ComplexRequest = {"re", "im"};
    ASSERT_EQ(state.LoadFile(file.Path(), nullptr).Status, Form1State::LoadStatus::Loaded);
    EXPECT_EQ(asked, complex);
    EXPECT_EQ(state.LoadStep, complex ? 2 : 1);
    EXPECT_EQ(state.IsComplex(), complex);
  }
}

} // namespace
