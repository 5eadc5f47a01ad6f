// Converting one token: a value beyond the type's range, or text the converter does
// not take whole, is no number and leaves the target as it was.
#include "grid/NumberToken.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace psiview;

namespace {

constexpr float kUntouchedFloat = 42.5f;
constexpr double kUntouchedDouble = -42.5;

struct ConvertCase {
  const char *Name;
  std::string Token;
  bool FloatOk;
  float FloatValue; // when FloatOk; else the target keeps kUntouchedFloat
  bool DoubleOk;
  double DoubleValue; // when DoubleOk; else the target keeps kUntouchedDouble
};

class Convert : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(Convert, StoresOnlyANumberInRange) {
  const ConvertCase &c = GetParam();
  const char *b = c.Token.data();
  const char *e = b + c.Token.size();
  float f = kUntouchedFloat;
  EXPECT_EQ(ConvertFloat(b, e, f), c.FloatOk);
  EXPECT_EQ(f, c.FloatOk ? c.FloatValue : kUntouchedFloat);
  EXPECT_EQ(std::signbit(f), std::signbit(c.FloatOk ? c.FloatValue : kUntouchedFloat));
  double d = kUntouchedDouble;
  EXPECT_EQ(ConvertDouble(b, e, d), c.DoubleOk);
  EXPECT_EQ(d, c.DoubleOk ? c.DoubleValue : kUntouchedDouble);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Convert,
    ::testing::Values(ConvertCase{"Plain", "1.5", true, 1.5f, true, 1.5},
                      ConvertCase{"LeadingPlus", "+2e3", true, 2000.0f, true, 2000.0},
                      ConvertCase{"FloatMax", "3.4028235e38", true, 3.4028235e38f, true,
                                  3.4028235e38},
                      ConvertCase{"BeyondFloat", "3e40", false, 0, true, 3e40},
                      ConvertCase{"BeyondFloatNegative", "-3e40", false, 0, true, -3e40},
                      ConvertCase{"BeyondDouble", "1e999", false, 0, false, 0},
                      ConvertCase{"BeyondDoubleNegative", "-1e999", false, 0, false, 0},
                      ConvertCase{"UnderflowIsZero", "1e-50", true, 0.0f, true, 1e-50},
                      ConvertCase{"UnderflowKeepsSign", "-1e-999", true, -0.0f, true, -0.0},
                      ConvertCase{"NotTakenAtAll", "x", false, 0, false, 0},
                      ConvertCase{"NotTakenWhole", "1.5x", false, 0, false, 0}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
