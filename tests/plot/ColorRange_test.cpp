// The colour range: what a setting resolves to for the data shown, the bar's ticks,
// and the colours a fixed or decade range gives through the main window's state.
#include "plot/ColorRange.h"

#include "VortexFile.h"
#include "colormap/ListedMaps.h"
#include "colormap/PaletteKinds.h"
#include "colormap/Palettes.h"
#include "plot/Form1State.h"
#include "plot/ReloadCandidate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <unistd.h>

using namespace psiview;

namespace {

std::string Data(const char *name) {
  return std::string(PSIVIEW_TEST_DATA) + "/plot/" + name;
}

// The range and the palette are set before the load because LoadFile colours the cells with them.
// A failed load is reported and the state is still returned, so the caller's own checks run on.
Form1State Loaded(const char *name, const ColorRangeSetting &range, std::int16_t palette) {
  Form1State state;
  state.ColorRange = range;
  state.PaletteKind = palette;
  EXPECT_EQ(state.LoadFile(Data(name), nullptr).Status, Form1State::LoadStatus::Loaded) << name;
  return state;
}

ColorRangeSetting Fixed(double lo, double hi, bool log = false) {
  ColorRangeSetting s;
  s.Fixed = true;
  s.Lo = lo;
  s.Hi = hi;
  s.Log = log;
  return s;
}

// Active, Lo and Hi are the expected mapping; an inactive one still carries the data's range in Lo
// and Hi. Log has no column because the mapping repeats the setting's flag, even where a bad fixed
// range falls back to automatic.
struct ResolveCase {
  const char *Name;
  ColorRangeSetting Setting;
  std::int16_t Palette;
  bool ShowPsi2;
  bool Active;
  double Lo, Hi;
};

// GoogleTest finds PrintTo by argument-dependent lookup and shows the case's name in place of its
// raw bytes.
void PrintTo(const ResolveCase &c, std::ostream *os) {
  *os << c.Name;
}

// Psi -3..2 (Psi^2 0.25..9), least positive 0.5, two values below zero.
const ValueExtremes kExtremes{-3.0, 2.0, 0.25, 9.0};
// Given directly, not worked out from the extremes, so the Psi^2 case on a decade scale uses the
// same 0.5.
const PositiveSummary kPositive{0.5, 2};

ColorRangeSetting LogAuto() {
  ColorRangeSetting s;
  s.Log = true;
  return s;
}

class Resolve : public testing::TestWithParam<ResolveCase> {};

TEST_P(Resolve, GivesTheRangeOfTheTable) {
  const ResolveCase &c = GetParam();
  const ColorMapping m = ResolveColorRange(c.Setting, kExtremes, c.ShowPsi2, c.Palette, kPositive);
  EXPECT_EQ(m.Active, c.Active);
  EXPECT_DOUBLE_EQ(m.Lo, c.Lo);
  EXPECT_DOUBLE_EQ(m.Hi, c.Hi);
  EXPECT_EQ(m.Log, c.Setting.Log);
}

// A diverging palette takes the greater magnitude on both sides: Psi -3..2 gives -3..3, Psi^2 up
// to 9 gives -9..9. An automatic decade range runs from the least positive value to the maximum,
// 0.5..2, and a fixed one starting at 0, which has no logarithm, falls back to it: 0.5..9 in
// Psi^2. Reversed bounds 5..-1 fall back to the data's -3..2.
INSTANTIATE_TEST_SUITE_P(
    Settings, Resolve,
    testing::Values(
        ResolveCase{"automatic: the data's range, as always",
                    {},
                    PaletteKinds::Viridis,
                    false,
                    false,
                    -3,
                    2},
        ResolveCase{"automatic Psi^2", {}, PaletteKinds::Grey, true, false, 0.25, 9},
        ResolveCase{
            "diverging: symmetric about 0", {}, PaletteKinds::BlueWhiteRed, false, true, -3, 3},
        ResolveCase{"diverging Psi^2", {}, PaletteKinds::BlueWhiteRed, true, true, -9, 9},
        ResolveCase{"fixed", Fixed(-1, 5), PaletteKinds::N5, false, true, -1, 5},
        ResolveCase{"fixed stays unsymmetric for a diverging palette", Fixed(-1, 5),
                    PaletteKinds::BlueWhiteRed, false, true, -1, 5},
        ResolveCase{"reversed fixed range counts as automatic", Fixed(5, -1), PaletteKinds::N5,
                    false, false, -3, 2},
        ResolveCase{"decades from the least positive value", LogAuto(), PaletteKinds::Magma, false,
                    true, 0.5, 2},
        ResolveCase{"decades fixed", Fixed(1e-3, 10, true), PaletteKinds::Magma, false, true, 1e-3,
                    10},
        ResolveCase{"decades with a fixed lower end at 0 count as automatic", Fixed(0, 10, true),
                    PaletteKinds::Magma, true, true, 0.5, 9}));

TEST(ColorRangeProblem, NamesWhatIsWrong) {
  EXPECT_EQ(ColorRangeProblem(Fixed(-1, 1)), "");
  EXPECT_EQ(ColorRangeProblem(Fixed(1e-6, 1, true)), "");
  EXPECT_NE(ColorRangeProblem(Fixed(1, 1)), "");
  EXPECT_NE(ColorRangeProblem(Fixed(2, 1)), "");
  EXPECT_NE(ColorRangeProblem(Fixed(-1, 1, true)), "");
  EXPECT_NE(ColorRangeProblem(Fixed(0, std::numeric_limits<double>::infinity())), "");
  EXPECT_NE(ColorRangeProblem(Fixed(std::nan(""), 1)), "");
}

struct TickCase {
  double Lo, Hi;
  std::vector<std::string> Texts;
  int Most = 6;
};

void PrintTo(const TickCase &c, std::ostream *os) {
  *os << c.Lo << ".." << c.Hi;
}

class DecadeTicks : public testing::TestWithParam<TickCase> {};

TEST_P(DecadeTicks, SitAtThePowersOfTenOfTheRange) {
  const TickCase &c = GetParam();
  ColorMapping m;
  m.Active = m.Log = true;
  m.Lo = c.Lo;
  m.Hi = c.Hi;
  const std::vector<BarTick> ticks = ColorBarTicks(m, c.Most);
  ASSERT_EQ(ticks.size(), c.Texts.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i].Text, c.Texts[i]) << i;
    // Where the label's own value lies on the decade scale.
    const double value = std::stod(ticks[i].Text);
    // For 3e-4..50 the logarithms run from -3.523 to 1.699, which puts 1e-03 at 0.523 / 5.222 =
    // 0.100 of the bar. The value is read back from the label, so a text and a position that
    // disagree fail here.
    EXPECT_NEAR(ticks[i].Position,
                (std::log10(value) - std::log10(c.Lo)) / (std::log10(c.Hi) - std::log10(c.Lo)),
                1e-12)
        << i;
    EXPECT_GE(ticks[i].Position, -1e-9);
    EXPECT_LE(ticks[i].Position, 1 + 1e-9);
  }
}

// In these cases the step between ticks is the least that keeps to the limit, counted from the
// lowest power in the range. The 21 powers from 1e-20 to 1 would give 7 ticks with step 3 and give
// 6 with step 4; six powers with room for three go by 2 from 1e-03, so 1e+02 gets no tick. Ends
// that are not powers of ten, such as 3e-4 and 2e12, get none either unless no power lies between
// them.
INSTANTIATE_TEST_SUITE_P(
    Ranges, DecadeTicks,
    testing::Values(TickCase{1e-3, 100, {"1e-03", "1e-02", "1e-01", "1e+00", "1e+01", "1e+02"}},
                    TickCase{3e-4, 50, {"1e-03", "1e-02", "1e-01", "1e+00", "1e+01"}},
                    // 21 decades: every fourth, at most six ticks.
                    TickCase{1e-20, 1, {"1e-20", "1e-16", "1e-12", "1e-08", "1e-04", "1e+00"}},
                    TickCase{1e10, 2e12, {"1e+10", "1e+11", "1e+12"}},
                    // Room for three: every second of six decades.
                    TickCase{1e-3, 100, {"1e-03", "1e-01", "1e+01"}, 3},
                    // No power of ten inside: the two ends.
                    TickCase{2, 5, {"2.00e+00", "5.00e+00"}}));

TEST(LinearTicks, AreTheEndsAndTheMiddleOfTheRange) {
  ColorMapping m;
  m.Lo = -3;
  m.Hi = 3;
  const std::vector<BarTick> ticks = ColorBarTicks(m);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks[0].Text, "-3.00e+00");
  EXPECT_EQ(ticks[1].Text, "0.00e+00");
  EXPECT_EQ(ticks[2].Text, "3.00e+00");
  EXPECT_DOUBLE_EQ(ticks[1].Position, 0.5);
}

TEST(SummarizePositive, FindsTheLeastPositiveAndCountsTheRestButNaN) {
  const Form1State state = Loaded("density-decades.dat", {}, PaletteKinds::Grey);
  const PositiveSummary psi = SummarizePositive(state.Cells, state.Range.Index, false);
  EXPECT_FLOAT_EQ(psi.MinPositive, 1e-3f);
  EXPECT_EQ(psi.NotPositive, 2); // 0 and -2e-12
  // Squared, -2e-12 is the least positive value and only the 0 is left.
  const PositiveSummary psi2 = SummarizePositive(state.Cells, state.Range.Index, true);
  // (-2e-12)^2 = 4e-24 is still a normal float, so squaring does not lose it to zero.
  EXPECT_FLOAT_EQ(psi2.MinPositive, 4e-24f);
  EXPECT_EQ(psi2.NotPositive, 1);
  const Form1State withNaN = Loaded("density-early.dat", {}, PaletteKinds::Grey);
  // NaN is not above zero, so a count made with !(v > 0) would include it; the expected 0 demands
  // that it is told apart.
  EXPECT_EQ(SummarizePositive(withNaN.Cells, withNaN.Range.Index, false).NotPositive, 0);
}

// Two files whose extremes differ (0.25..4 and -1.5..9.5) share four values.
TEST(FixedColorRange, GivesTheSameColoursForTwoFilesWithDifferentExtremes) {
  for (std::int16_t palette : {PaletteKinds::Grey, PaletteKinds::Temperature, PaletteKinds::Viridis,
                               PaletteKinds::BlueWhiteRed}) {
    const Form1State early = Loaded("density-early.dat", Fixed(0, 4), palette);
    const Form1State late = Loaded("density-late.dat", Fixed(0, 4), palette);
    for (auto [ix, iy] : {std::pair{0, 0}, {1, 0}, {2, 0}, {1, 1}}) {
      // ASSERT, because equal colours prove nothing unless the two files hold the same value in
      // this cell.
      ASSERT_EQ(early.Cells[ix][iy].Value, late.Cells[ix][iy].Value);
      EXPECT_EQ(early.Cells[ix][iy].Color, late.Cells[ix][iy].Color) << palette << " " << ix << iy;
    }
    // Beyond the range: the end colours.
    const ColorRGB top = PaletteColor(palette, 4.0, 4.0, 0.0);
    const ColorRGB bottom = PaletteColor(palette, 0.0, 4.0, 0.0);
    EXPECT_EQ(late.Cells[0][1].Color, top);
    EXPECT_EQ(late.Cells[2][1].Color, bottom);
    // The automatic ranges do differ, so the fixed one is what made them equal.
    const Form1State earlyAuto = Loaded("density-early.dat", {}, palette);
    const Form1State lateAuto = Loaded("density-late.dat", {}, palette);
    // The value 1 in this cell lies at 0.75 / 3.75 = 0.2 of 0.25..4 but at 2.5 / 11 = 0.227 of
    // -1.5..9.5; on the symmetric ranges of the diverging palette it is 0.625 against 0.553.
    EXPECT_NE(earlyAuto.Cells[1][0].Color, lateAuto.Cells[1][0].Color) << palette;
  }
}

TEST(FixedColorRange, MarksValuesOutsideInTheirOwnColourWhenAsked) {
  ColorRangeSetting s = Fixed(0, 4);
  s.MarkOutside = true;
  const Form1State late = Loaded("density-late.dat", s, PaletteKinds::Viridis);
  EXPECT_EQ(late.Cells[0][1].Color, kOutsideColor);
  EXPECT_EQ(late.Cells[2][1].Color, kOutsideColor);
  EXPECT_EQ(late.Cells[1][0].Color, PaletteColor(PaletteKinds::Viridis, 1.0, 4.0, 0.0));
}

TEST(FixedColorRange, StaysAcrossALoadOfAnotherFile) {
  Form1State state = Loaded("density-early.dat", Fixed(0, 4), PaletteKinds::Grey);
  ASSERT_EQ(state.LoadFile(Data("density-late.dat"), nullptr).Status,
            Form1State::LoadStatus::Loaded);
  EXPECT_DOUBLE_EQ(state.Colors.Lo, 0);
  EXPECT_DOUBLE_EQ(state.Colors.Hi, 4);
  EXPECT_EQ(state.Cells[1][0].Color, PaletteColor(PaletteKinds::Grey, 1.0, 4.0, 0.0));
}

// As --watch reloads it: the file rewritten with other extremes, read again beside the
// plot and committed.
TEST(FixedColorRange, StaysAcrossAReloadOfTheSameFile) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running at the same time from sharing the file.
  const fs::path file =
      fs::temp_directory_path() / ("psiview-crange-" + std::to_string(::getpid()) + ".dat");
  fs::copy_file(Data("density-early.dat"), file, fs::copy_options::overwrite_existing);
  Form1State state;
  state.ColorRange = Fixed(0, 4);
  state.PaletteKind = PaletteKinds::Viridis;
  ASSERT_EQ(state.LoadFile(file.string(), nullptr).Status, Form1State::LoadStatus::Loaded);
  const ColorRGB one = state.Cells[1][0].Color;
  fs::copy_file(Data("density-late.dat"), file, fs::copy_options::overwrite_existing);
  ReloadCandidate::Read(state).CommitTo(state);
  fs::remove(file);
  // The new maximum proves that the reload took place; with the old data still in the state, the
  // unchanged colour below would mean nothing.
  EXPECT_DOUBLE_EQ(state.Extremes.PsiMax, 9.5);
  EXPECT_DOUBLE_EQ(state.Colors.Hi, 4);
  EXPECT_EQ(state.Cells[1][0].Color, one);
  EXPECT_EQ(state.Cells[0][1].Color, PaletteColor(PaletteKinds::Viridis, 4.0, 4.0, 0.0));
}

TEST(DivergingPalette, ColoursZeroNearWhiteWhateverTheDataAreSkewedTo) {
  // -3..2: zero is the middle of the symmetric range -3..3.
  const Form1State state = Loaded("density-decades.dat", {}, PaletteKinds::BlueWhiteRed);
  // The greatest magnitude in this file is 100, so the range is -100..100 although the data go
  // hardly below 0; a zero then falls at 0.5, the near-white 0xf7 grey.
  EXPECT_DOUBLE_EQ(state.Colors.Lo, -100);
  EXPECT_DOUBLE_EQ(state.Colors.Hi, 100);
  EXPECT_EQ(state.Cells[2][0].Color, (ColorRGB{0xf7, 0xf7, 0xf7}));
}

TEST(DecadeScale, ColoursByDecadesAndLeavesOutWhatIsNotPositive) {
  ColorRangeSetting s;
  s.Log = true;
  const Form1State state = Loaded("density-decades.dat", s, PaletteKinds::Viridis);
  EXPECT_EQ(state.NotPositive, 2);
  // 1e-3 .. 100 are five decades: 0.01 one fifth up, 1 three fifths.
  const ListedMap &viridis = *ListedMapOf(PaletteKinds::Viridis);
  EXPECT_EQ(state.Cells[0][0].Color, ListedColor(viridis, 0.0));
  EXPECT_EQ(state.Cells[1][0].Color, ListedColor(viridis, 0.2));
  EXPECT_EQ(state.Cells[2][1].Color, ListedColor(viridis, 0.6));
  EXPECT_EQ(state.Cells[0][1].Color, ListedColor(viridis, 1.0));
  // The 0 and the -2e-12 are left out, as missing values are (their colour is a
  // missing value's: the lower end); every positive point is kept.
  const PlotView view = state.View();
  EXPECT_TRUE(view.PositiveOnly);
  for (std::int32_t ix = 0; ix < state.Cells.Nx(); ++ix)
    for (std::int32_t iy = 0; iy < state.Cells.Ny(); ++iy) {
      const float v = state.Cells[ix][iy].Value;
      // !(v > 0) is true for NaN too, which v <= 0 would not be, so missing values are expected to
      // be left out as well.
      EXPECT_EQ(ShownOf(view).LeftOut(v), !(v > 0)) << ix << " " << iy;
    }
  EXPECT_EQ(state.Cells[2][0].Color, ListedColor(viridis, 0.0));
  EXPECT_EQ(state.Cells[1][1].Color, ListedColor(viridis, 0.0));
  EXPECT_EQ(NotPositiveNote(state.Colors, state.NotPositive),
            "skala log.: pominięto 2 punkty <= 0");
  // On the linear scale nothing but missing values is left out.
  const Form1State linear = Loaded("density-decades.dat", {}, PaletteKinds::Viridis);
  EXPECT_FALSE(linear.View().PositiveOnly);
  EXPECT_FALSE(ShownOf(linear.View()).LeftOut(linear.Cells[2][0].Value));
  EXPECT_FALSE(ShownOf(linear.View()).LeftOut(linear.Cells[1][1].Value));
}

// Of a complex value the quantity shown decides, not a column: Re Psi of the vortex
// is left out where x <= 0, |Psi|^2 only at the core; coloured by phase, nothing.
TEST(DecadeScale, LeavesOutTheComplexQuantityShownUnlessColouredByPhase) {
  const VortexFile file(21); // x = 0 on the middle column, the core at (10, 10)
  Form1State state;
  state.ComplexRequest = {"re", "im"};
  state.ColorRange.Log = true;
  ASSERT_EQ(state.LoadFile(file.Path(), nullptr).Status, Form1State::LoadStatus::Loaded);
  ASSERT_TRUE(state.IsComplex());
  // Holds the state by reference and asks for the view at each cell, so it counts with the
  // quantity and colouring set last.
  const auto leftOut = [&state] {
    std::int64_t n = 0;
    for (std::size_t i = 0; i < state.Cells.Size(); ++i)
      n += ShownOf(state.View()).LeftOut(state.Cells.Data()[i].Value) ? 1 : 0;
    return n;
  };
  struct Case {
    ComplexQuantity Q;
    bool ByPhase;
    std::int64_t LeftOut;
  };
  // Re is not above zero on the 11 columns from x = 0 down, each of 21 points: 231. Im gives the
  // same count. |Psi|^2 is zero at the core alone, and colouring by phase leaves nothing out. The
  // factor std::int64_t{11} makes the product 64 bits wide like the field.
  const Case cases[] = {{ComplexQuantity::Re, false, std::int64_t{11} * 21},
                        {ComplexQuantity::Im, false, std::int64_t{11} * 21},
                        {ComplexQuantity::Abs2, false, 1},
                        {ComplexQuantity::Re, true, 0}};
  for (const Case &c : cases) {
    state.SetQuantity(c.Q);
    state.PhaseColour = c.ByPhase;
    // PhaseColour is a plain assignment, so ColorCells has to follow both changes to bring the
    // colours and NotPositive up to date.
    state.ColorCells();
    EXPECT_EQ(state.View().PositiveOnly, !c.ByPhase) << QuantityWord(c.Q);
    EXPECT_EQ(leftOut(), c.LeftOut) << QuantityWord(c.Q) << " by phase " << c.ByPhase;
    if (!c.ByPhase) { // the note counts what is left out
      EXPECT_EQ(state.NotPositive, c.LeftOut) << QuantityWord(c.Q);
    }
  }
  state.SetQuantity(ComplexQuantity::Re);
  state.PhaseColour = false;
  state.ColorCells();
  // Row 3 lies off the core's row 10, so x alone decides; column 10 is left out because Re is
  // exactly 0 there, not above it.
  for (std::int32_t ix = 0; ix < 21; ++ix)
    EXPECT_EQ(ShownOf(state.View()).LeftOut(state.Cells[ix][3].Value), ix <= 10) << ix;
}

TEST(NotPositiveNote, SaysHowManyInPolishOnlyOnADecadeScale) {
  ColorMapping log;
  log.Log = true;
  // Polish has three forms: one for 1, one for numbers ending in 2 to 4, one for the rest. Numbers
  // ending in 12 to 14 belong to the rest, which is why 22 and 114 differ.
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {1, "1 punkt"},     {3, "3 punkty"},   {5, "5 punktów"},
      {12, "12 punktów"}, {22, "22 punkty"}, {114, "114 punktów"}};
  for (const auto &[n, words] : cases)
    EXPECT_EQ(NotPositiveNote(log, n), "skala log.: pominięto " + words + " <= 0");
  EXPECT_EQ(NotPositiveNote(log, 0), "");
  // On a linear scale the count of 5 is ignored and the note stays empty.
  EXPECT_EQ(NotPositiveNote(ColorMapping{}, 5), "");
}

} // namespace
