// What a view shows of a value and which values it leaves out: missing ones always,
// and on a decade colour scale every shown value at or below zero.
#include "plot/ShownValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace psiview;

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct ShownCase {
  float Value;
  bool Squared, PositiveOnly;
  bool LeftOut;
};

TEST(ShownValue, LeavesOutMissingValuesAndOnDecadesWhatIsNotPositive) {
  const ShownCase cases[] = {
      // Linear: only a missing value.
      {kNan, false, false, true},
      {0.0f, false, false, false},
      {-2.5f, false, false, false},
      {-kInf, false, false, false},
      {kNan, true, false, true},
      {-2.5f, true, false, false},
      // Decades: the shown value must be positive.
      {kNan, false, true, true},
      {0.0f, false, true, true},
      {-0.0f, false, true, true},
      {-2.5f, false, true, true},
      {-kInf, false, true, true},
      {std::numeric_limits<float>::denorm_min(), false, true, false},
      {1e-3f, false, true, false},
      {kInf, false, true, false},
      // Squared, a negative value shows positive; a square that rounds to zero is not.
      {-2.5f, true, true, false},
      {0.0f, true, true, true},
      {1e-30f, true, true, true},
      {1e-15f, true, true, false},
      {kNan, true, true, true},
      // Where the square starts to round to something: 2^-75 squared ties to 0.
      {0x1p-75f, true, true, true},
      {-0x1p-75f, true, true, true},
      {0x1.000002p-75f, true, true, false},
      {-0x1.000002p-75f, true, true, false},
  };
  for (const ShownCase &c : cases) {
    const ShownValue shown(c.Squared, c.PositiveOnly);
    EXPECT_EQ(shown.Squared(), c.Squared);
    EXPECT_EQ(shown.PositiveOnly(), c.PositiveOnly);
    const float expected = c.Squared ? c.Value * c.Value : c.Value;
    if (std::isnan(expected))
      EXPECT_TRUE(std::isnan(shown.Of(c.Value)));
    else
      EXPECT_EQ(shown.Of(c.Value), expected) << c.Value;
    EXPECT_EQ(shown.LeftOut(c.Value), c.LeftOut)
        << c.Value << (c.Squared ? " squared" : "") << (c.PositiveOnly ? " on decades" : "");
    EXPECT_EQ(shown.LeftOutShown(expected), c.LeftOut) << c.Value;
    if (c.LeftOut)
      EXPECT_TRUE(std::isnan(shown.Kept(c.Value))) << c.Value;
    else
      EXPECT_EQ(shown.Kept(c.Value), expected) << c.Value;
  }
}

// The per-point test, made without the square, agrees with the test of the shown
// value for floats across the whole range, both signs, NaNs and infinities.
TEST(ShownValue, LeavesOutAValueExactlyWhenItsShownValueIsLeftOut) {
  for (const bool squared : {false, true})
    for (const bool positiveOnly : {false, true}) {
      const ShownValue shown(squared, positiveOnly);
      std::int64_t disagreements = 0, leftOut = 0;
      for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 4099) {
        const std::uint32_t b = static_cast<std::uint32_t>(bits);
        float v = 0;
        std::memcpy(&v, &b, sizeof v);
        const float square = v * v, d = squared ? square : v;
        const bool expected = std::isnan(v) || (positiveOnly && !(d > 0.0f));
        const bool out = shown.LeftOut(v);
        disagreements += out != expected || out != shown.LeftOutShown(shown.Of(v)) ? 1 : 0;
        leftOut += out ? 1 : 0;
      }
      EXPECT_EQ(disagreements, 0) << squared << " " << positiveOnly;
      EXPECT_GT(leftOut, 0) << squared << " " << positiveOnly; // NaN patterns at least
    }
}

TEST(ShownValue, ByDefaultShowsTheValueAndLeavesOutOnlyMissingOnes) {
  const ShownValue shown;
  EXPECT_FALSE(shown.Squared());
  EXPECT_FALSE(shown.PositiveOnly());
  EXPECT_EQ(shown.Of(-3.0f), -3.0f);
  EXPECT_FALSE(shown.LeftOut(-3.0f));
  EXPECT_TRUE(shown.LeftOut(kNan));
}

} // namespace
