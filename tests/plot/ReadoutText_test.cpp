// The read-out's numbers: coordinates with the decimals their spacing needs, values
// with six significant digits, plain unless the magnitude asks for an exponent.
#include "plot/ReadoutText.h"

#include <gtest/gtest.h>

using namespace psiview;

namespace {

// Spacing is the distance between neighbouring coordinates on the axis; it decides where Value is
// rounded.
struct CoordinateCase {
  double Value, Spacing;
  const char *Text;
};

class Coordinates : public testing::TestWithParam<CoordinateCase> {};

TEST_P(Coordinates, AsManyDecimalsAsTheSpacingNeeds) {
  EXPECT_EQ(CoordinateText(GetParam().Value, GetParam().Spacing), GetParam().Text);
}

// Each text is rounded one place below the leading digit of the spacing: 0.0526 starts in the
// hundredths, so 0.2631578947 gives 0.263, and 5e17 puts the last digit of 1.000e+19 and of
// -7.50e+18 at 1e16. Plain texts drop trailing zeros, exponent texts keep them. A value that
// rounds to zero loses its sign, and a spacing of 0 must still give a text.
INSTANTIATE_TEST_SUITE_P(
    Cases, Coordinates,
    testing::Values(
        CoordinateCase{0, 0.1, "0"},
        // x = 0 computed as xmin + dx * ix, a hair off zero, either sign.
        CoordinateCase{-1.5789473684210526e-08, 0.0526, "0"}, CoordinateCase{1e-17, 0.0526, "0"},
        CoordinateCase{0.2631578947, 0.0526, "0.263"},
        CoordinateCase{0.30000000000000004, 0.1, "0.3"}, CoordinateCase{3, 1, "3"},
        CoordinateCase{62.8, 0.628, "62.8"}, CoordinateCase{-12.5, 0.5, "-12.5"},
        CoordinateCase{1000.0005, 1e-5, "1000.0005"},
        CoordinateCase{1000.000499999, 2.5e-5, "1000.0005"},
        CoordinateCase{1e19, 5e17, "1.000e+19"}, CoordinateCase{-7.5e18, 5e17, "-7.50e+18"},
        CoordinateCase{2.5e-301, 2.5e-302, "2.50e-301"}, CoordinateCase{1e38, 5e36, "1.000e+38"},
        CoordinateCase{0, 5e36, "0"}, CoordinateCase{5, 0, "5"}));

struct ValueCase {
  double Value;
  const char *Text;
};

class Values : public testing::TestWithParam<ValueCase> {};

TEST_P(Values, SixSignificantDigitsInPlainNotation) {
  EXPECT_EQ(ValueText(GetParam().Value), GetParam().Text);
}

// Leading zeros do not count as digits, so -0.0607556123 keeps seven decimals, while 123456.7 has
// no digit left for a fraction.
INSTANTIATE_TEST_SUITE_P(Cases, Values,
                         testing::Values(ValueCase{0, "0"}, ValueCase{-0.0, "0"}, ValueCase{1, "1"},
                                         ValueCase{0.5, "0.5"},
                                         ValueCase{-0.0607556123, "-0.0607556"},
                                         ValueCase{123456.7, "123457"},
                                         ValueCase{0.000123, "0.000123"},
                                         ValueCase{1.5e-9, "1.5e-09"}, ValueCase{3e8, "3e+08"}));

TEST(ReadoutText, NamesTheQuantity) {
  EXPECT_EQ(ReadoutText(0, 0.1, -1, 0.1, 0.25, false), "x=0  y=-1  Psi=0.25");
  // The flag changes only the label: 2 stays 2, so the caller passes a value that is already
  // squared.
  EXPECT_EQ(ReadoutText(0.5, 0.1, 0, 0.1, 2, true), "x=0.5  y=0  |Psi|^2=2");
}

} // namespace
