// Contour levels: round values strictly inside the colour range, about as many as
// asked; a given list sorted and cleaned.
#include "map/ContourLevels.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using namespace psiview;

namespace {

struct LevelCase {
  double Lo, Hi;
  int N;
  std::vector<double> Want;
};

class RoundLevelsCase : public testing::TestWithParam<LevelCase> {};

// The comparison is exact, so each level must be the double nearest to its decimal form. Adding up
// steps would not do: 3 * 0.1 gives 0.30000000000000004, not 0.3.
TEST_P(RoundLevelsCase, AreTheRoundValuesInside) {
  const LevelCase &c = GetParam();
  EXPECT_EQ(RoundLevels(c.Lo, c.Hi, c.N), c.Want);
}

const double kInf = std::numeric_limits<double>::infinity();

// Between 0 and 1 a step of 0.25 gives just the 3 levels asked for; from -0.0123 to 0.0377 a step
// of 0.01 gives the 5 from -0.01 to 0.03. A count of 0 and an empty, reversed or non-finite range
// give no levels.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundLevelsCase,
    testing::Values(LevelCase{0, 1, 4, {0.2, 0.4, 0.6, 0.8}},
                    LevelCase{0, 1, 9, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
                    LevelCase{0, 1, 3, {0.25, 0.5, 0.75}}, LevelCase{-1, 1, 3, {-0.5, 0, 0.5}},
                    // The ends are not levels: a contour at the extreme is a point.
                    LevelCase{0, 10, 4, {2, 4, 6, 8}},
                    LevelCase{-0.0123, 0.0377, 5, {-0.01, 0, 0.01, 0.02, 0.03}},
                    LevelCase{1000, 1010, 1, {1005}}, LevelCase{0, 1, 0, {}},
                    LevelCase{1, 1, 5, {}}, LevelCase{2, 1, 5, {}}, LevelCase{0, kInf, 5, {}},
                    LevelCase{std::numeric_limits<double>::quiet_NaN(), 1, 5, {}}));

TEST(RoundLevels, RandomRangesGetAboutTheCountAskedInside) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> exponent(-8, 8), unit(-1, 1);
  for (int trial = 0; trial < 2000; ++trial) {
    const double scale = std::pow(10.0, exponent(random));
    double lo = unit(random) * scale, hi = unit(random) * scale;
    if (lo > hi)
      std::swap(lo, hi);
    // Equal ends leave nothing strictly between them, so the count bounds below could not hold.
    if (!(hi > lo))
      continue;
    const int n = 1 + trial % 12;
    const std::vector<double> levels = RoundLevels(lo, hi, n);
    // 1, 2, 2.5 and 5 are at most a factor 2 apart: the count stays near n.
    EXPECT_GE(static_cast<double>(levels.size()), n / 2.0 - 1) << lo << " " << hi << " " << n;
    EXPECT_LE(static_cast<double>(levels.size()), n * 2.0 + 1) << lo << " " << hi << " " << n;
    for (std::size_t k = 0; k < levels.size(); ++k) {
      EXPECT_GT(levels[k], lo);
      EXPECT_LT(levels[k], hi);
      if (k > 0) {
        EXPECT_GT(levels[k], levels[k - 1]);
      }
    }
    // The tolerance is relative to the step, since the ranges' scales run from 1e-8 to 1e8.
    if (levels.size() >= 2) { // evenly spaced
      const double step = levels[1] - levels[0];
      for (std::size_t k = 1; k < levels.size(); ++k)
        EXPECT_NEAR(levels[k] - levels[k - 1], step, step * 1e-9);
    }
  }
}

// NaN has no place in an ordering, so it must not take part in the sort.
TEST(GivenLevels, AreSortedWithoutRepeatsOrNonFiniteValues) {
  EXPECT_EQ(GivenLevels({3, 1, std::nan(""), 1, -kInf, 2}), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(GivenLevels({}), std::vector<double>{});
}

// A count of 0 selects the list, which is sorted but not clipped: -1 and 5 stay although the range
// is 0 to 1.
TEST(ChooseLevels, CountWinsOverTheList) {
  EXPECT_EQ(ChooseLevels({4, {}}, 0, 1), (std::vector<double>{0.2, 0.4, 0.6, 0.8}));
  EXPECT_EQ(ChooseLevels({0, {5, -1}}, 0, 1), (std::vector<double>{-1, 5}));
}

} // namespace
