// Round ticks over ranges from 1e-6 to 1e6 wide, negative, reversed and
// single-valued, and the texts written for them.
#include "plot/AxisTicks.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace psiview;

namespace {

// An independent count of the multiples of step inside [lo, hi], with a relative
// tolerance for the rounding of the boundaries.
long long OracleCount(double lo, double hi, double step) {
  const double slack = (hi - lo) * 1e-9 / step + 1e-12;
  return static_cast<long long>(std::floor(hi / step + slack) - std::ceil(lo / step - slack)) + 1;
}

// Whether any 1, 2 or 5 times 10^n step gives 4 to 8 ticks in [lo, hi].
bool SomeRoundStepFits(double lo, double hi) {
  for (int e = -12; e <= 12; ++e)
    for (double m : {1.0, 2.0, 5.0}) {
      const long long n = OracleCount(lo, hi, m * std::pow(10.0, e));
      if (n >= 4 && n <= 8)
        return true;
    }
  return false;
}

bool IsRoundStep(double step) {
  const double e = std::floor(std::log10(step) + 1e-12);
  const double m = step / std::pow(10.0, e);
  return std::fabs(m - 1) < 1e-9 || std::fabs(m - 2) < 1e-9 || std::fabs(m - 5) < 1e-9;
}

void CheckProperties(double from, double to) {
  SCOPED_TRACE("range " + std::to_string(from) + " .. " + std::to_string(to));
  const AxisTicks t = ChooseTicks(from, to);
  const double lo = std::min(from, to), hi = std::max(from, to);
  ASSERT_FALSE(t.Values.empty());
  ASSERT_GT(t.Step, 0);
  EXPECT_TRUE(IsRoundStep(t.Step)) << t.Step;
  const long long n = static_cast<long long>(t.Values.size());
  if (SomeRoundStepFits(lo, hi)) {
    EXPECT_GE(n, 4);
    EXPECT_LE(n, 8);
  } else { // no round step fits; the nearest count is taken
    EXPECT_GE(n, 3);
    EXPECT_LE(n, 10);
  }
  EXPECT_EQ(n, OracleCount(lo, hi, t.Step)) << "every multiple in range is listed";
  const double direction = from < to ? 1 : -1;
  for (std::size_t i = 0; i < t.Values.size(); ++i) {
    const double v = t.Values[i];
    EXPECT_GE(v, lo - (hi - lo) * 1e-9);
    EXPECT_LE(v, hi + (hi - lo) * 1e-9);
    const double k = v / t.Step;
    EXPECT_NEAR(k, std::round(k), 1e-9 * std::max(1.0, std::fabs(k))) << "a multiple of the step";
    if (i > 0) {
      EXPECT_NEAR((v - t.Values[i - 1]) * direction, t.Step, t.Step * 1e-9);
    }
  }
}

TEST(ChooseTicks, RoundEvenlySpacedAndFourToEightOverManyWidths) {
  for (int e = -6; e <= 6; ++e)
    for (double m : {1.0, 1.37, 2.0, 3.3, 4.99, 7.0, 9.9}) {
      const double w = m * std::pow(10.0, e);
      for (double offset : {0.0, -0.5, 0.123, 3.7, -41.0}) {
        const double from = offset * w;
        CheckProperties(from, from + w);
      }
    }
}

TEST(ChooseTicks, NegativeAndReversedRanges) {
  CheckProperties(-7.3e-3, -1.2e-3);
  CheckProperties(-250.0, -0.01);
  const AxisTicks up = ChooseTicks(-5, 5), down = ChooseTicks(5, -5);
  EXPECT_EQ(up.Values, (std::vector<double>{-4, -2, 0, 2, 4}));
  EXPECT_EQ(down.Values, (std::vector<double>{4, 2, 0, -2, -4})) << "listed from `from`";
  CheckProperties(3e5, -7e5);
}

TEST(ChooseTicks, ExactValuesForTypicalRanges) {
  struct Case {
    double From, To;
    std::vector<double> Values;
  };
  const Case cases[] = {
      {0, 1, {0, 0.2, 0.4, 0.6, 0.8, 1.0}},
      {-0.392, 0.392, {-0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3}},
      {0, 1e-6, {0, 2e-7, 4e-7, 6e-7, 8e-7, 1e-6}},
      {-1e6, 1e6, {-1e6, -5e5, 0, 5e5, 1e6}},
  };
  for (const Case &c : cases) {
    const AxisTicks t = ChooseTicks(c.From, c.To);
    ASSERT_EQ(t.Values.size(), c.Values.size()) << c.From << " .. " << c.To;
    for (std::size_t i = 0; i < c.Values.size(); ++i)
      EXPECT_DOUBLE_EQ(t.Values[i], c.Values[i]) << c.From << " .. " << c.To;
  }
}

TEST(ChooseTicks, SingleValuedAndUnusableRanges) {
  const AxisTicks one = ChooseTicks(2.5, 2.5);
  EXPECT_EQ(one.Values, std::vector<double>{2.5});
  EXPECT_EQ(one.Step, 0);
  EXPECT_EQ(ChooseTicks(0, 0).Values, std::vector<double>{0});
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(ChooseTicks(0, inf).Values.empty());
  EXPECT_TRUE(ChooseTicks(std::nan(""), 1).Values.empty());
  EXPECT_TRUE(ChooseTicks(-1e308, 1e308).Values.empty()) << "width beyond a double";
  // Wider than a double resolves at this magnitude: no ticks rather than a hang.
  EXPECT_LE(ChooseTicks(1e17, 1e17 + 64).Values.size(), 10u);
}

TEST(TickText, DecimalsFollowTheStep) {
  struct Case {
    double Value, Step;
    const char *Text;
  };
  const Case cases[] = {
      {0.25, 0.05, "0.25"},
      {-3, 1, "-3"},
      {0.2, 0.2, "0.2"},
      {1.5e-6, 5e-7, "1.5e-06"},
      {200000, 100000, "200000"},
      {2e6, 1e6, "2e+06"},
      {1e-17, 0.1, "0"},
      {-0.0, 1, "0"},
      {2.5, 0, "2.5"},
      {-2.5, 0, "-2.5"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TickText(c.Value, c.Step), c.Text) << c.Value << " step " << c.Step;
}

TEST(ScientificText, PrintfsFormWithAFullStop) {
  EXPECT_EQ(ScientificText(-0.5), "-5.00e-01");
  EXPECT_EQ(ScientificText(0.0), "0.00e+00");
  EXPECT_EQ(ScientificText(-12345.0), "-1.23e+04");
  EXPECT_EQ(ScientificText(0.000123), "1.23e-04");
  EXPECT_EQ(GeneralText(0.30000000000000004), "0.3");
  EXPECT_EQ(GeneralText(-1.25e-7), "-1.25e-07");
}

// One form for all the ticks of an axis: fixed or scientific, and as many decimals,
// whatever each tick's own magnitude.
TEST(TickText, OneFormPerAxis) {
  struct Case {
    double From, To;
    std::vector<std::string> Texts;
  };
  const Case cases[] = {
      {0, 1e30, {"0", "2.0e+29", "4.0e+29", "6.0e+29", "8.0e+29", "1.0e+30"}},
      {0, 2e6, {"0", "5.0e+05", "1.0e+06", "1.5e+06", "2.0e+06"}},
      {-1e-4, 1e-4, {"-0.00010", "-0.00005", "0", "0.00005", "0.00010"}},
      {0, 1, {"0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
  };
  for (const Case &c : cases) {
    const AxisTicks ticks = ChooseTicks(c.From, c.To);
    std::vector<std::string> texts;
    for (const double v : ticks.Values)
      texts.push_back(TickText(v, ticks));
    EXPECT_EQ(texts, c.Texts) << c.From << " to " << c.To;
  }
}

// A height axis over float values: the top (and bottom) of data written as a round
// number keeps its tick although the float lies a rounding below it, computed as the
// axes compute it (height = value * scale in float, back through the scale).
TEST(ChooseValueTicks, FloatValuesWrittenRoundKeepTheirTick) {
  int checked = 0;
  for (int k = 1; k <= 99; ++k)
    for (const double unit : {1e-5, 0.1, 1.0, 1e30}) {
      const double written = k * unit, negative = -written;
      for (const double w : {written, negative}) {
        if (ChooseTicks(0, w).Values.back() != w)
          continue; // no tick there even for the exact number
        const float value = static_cast<float>(w);
        const double scale = 6.0 / std::fabs(value);
        const auto height = static_cast<float>(value * scale);
        const AxisTicks ticks = ChooseValueTicks(0, height / scale);
        ASSERT_FALSE(ticks.Values.empty()) << w;
        EXPECT_DOUBLE_EQ(ticks.Values.back(), w) << "value " << w << " read as " << value;
        ++checked;
      }
    }
  EXPECT_GT(checked, 100);
  // Plain axes keep the narrow slack: a tick beyond float's rounding is not taken.
  EXPECT_DOUBLE_EQ(ChooseTicks(0, static_cast<float>(0.7)).Values.back(), 0.6);
  EXPECT_DOUBLE_EQ(ChooseValueTicks(0, 0.69).Values.back(), 0.6);
}

} // namespace
