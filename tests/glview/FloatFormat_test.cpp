// The general real-to-text rule and the three status texts.
#include "glview/FloatFormat.h"

#include <gtest/gtest.h>
#include <limits>

using namespace psiview;

namespace {

// Checks how numbers become text, first the general conversion and then the status lines built
// from camera and light values. The conversion keeps at most 15 significant digits, drops trailing
// zeros and takes the decimal separator from the caller, so results do not hang on a locale. The
// status lines differ in rounding: distance, shift and speeds use the general form, the angles
// become whole degrees, and the ambient percentage is cut off.
struct FormatCase {
  double value;
  const char *separator;
  const char *expected;
};

class FloatToStrTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FloatToStrTest, WritesTheGeneralForm) {
  EXPECT_EQ(FloatToStr(GetParam().value, GetParam().separator), GetParam().expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Plain notation runs from 0.00001 up to 15 integer digits; 1E-6 and 1E15 are the first values
// beyond it on either side. The exponent has no plus sign or padding. Float inputs are widened to
// double, so 12.1f shows its real value, 12.1000003814697, and 0.99999999999999989 rounds up to 1.
// Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Table, FloatToStrTest,
    testing::Values(
        FormatCase{10, ".", "10"}, FormatCase{0, ".", "0"}, FormatCase{-0.0, ".", "0"},
        FormatCase{12.1f, ".", "12.1000003814697"}, FormatCase{12.1f, ",", "12,1000003814697"},
        FormatCase{0.3f, ".", "0.300000011920929"}, FormatCase{0.5, ",", "0,5"},
        FormatCase{-2.5, ".", "-2.5"}, FormatCase{-1234.75, ",", "-1234,75"},
        FormatCase{100, ".", "100"}, FormatCase{1.0 / 3, ".", "0.333333333333333"},
        FormatCase{0.99999999999999989, ".", "1"}, FormatCase{0.00001, ".", "0.00001"},
        FormatCase{0.000012345, ".", "0.000012345"}, FormatCase{1e-6, ".", "1E-6"},
        FormatCase{1.5e-6, ",", "1,5E-6"}, FormatCase{-2.25e-10, ".", "-2.25E-10"},
        FormatCase{999999999999999, ".", "999999999999999"}, FormatCase{1e15, ".", "1E15"},
        FormatCase{1e16, ".", "1E16"}, FormatCase{123456789012345678.0, ".", "1.23456789012346E17"},
        FormatCase{1e300, ".", "1E300"}, FormatCase{5e-324, ".", "4.94065645841247E-324"},
        FormatCase{std::numeric_limits<double>::quiet_NaN(), ".", "NAN"},
        FormatCase{kInf, ".", "INF"}, FormatCase{-kInf, ".", "-INF"}));

TEST(FloatFormat, TwoZoomOutsFromTenShowAllFifteenDigits) {
  CameraState camera;
  CameraZoomStep(camera, 120);
  CameraZoomStep(camera, 120);
  EXPECT_EQ(CameraStatusText(camera, ","), "Kamera: R=12,1000003814697, Phi=0, Theta=0, X=0, Y=0");
}

TEST(FloatFormat, CameraTextOfAFreshCamera) {
  EXPECT_EQ(CameraStatusText(CameraState{}, "."), "Kamera: R=10, Phi=0, Theta=0, X=0, Y=0");
}

struct AngleCase {
  float committed, drag;
  const char *phi;
  const char *theta;
};

class CameraTextAngles : public testing::TestWithParam<AngleCase> {};

TEST_P(CameraTextAngles, PhiIsBroughtIntoTheCircleThetaIsNot) {
  CameraState camera;
  camera.CameraPhi = camera.CameraTheta = GetParam().committed;
  camera.DragPhi = camera.DragTheta = GetParam().drag;
  const std::string expected = std::string("Kamera: R=10, Phi=") + GetParam().phi +
                               ", Theta=" + GetParam().theta + ", X=0, Y=0";
  EXPECT_EQ(CameraStatusText(camera, "."), expected);
}

// Phi is brought into the circle before rounding, so -0.2 becomes 359.8 and prints as 360, not 0.
// Unlike the release, which corrects once, the text removes every full turn: 700 + 30 prints 10,
// and -700 prints 20. Theta is only rounded, and a small negative angle prints as 0 without a
// minus sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraTextAngles,
    testing::Values(AngleCase{0, -0.2f, "360", "0"}, AngleCase{0, -0.7f, "359", "-1"},
                    AngleCase{10, -4.4f, "6", "6"}, AngleCase{700, 30, "10", "730"},
                    AngleCase{-500, -200, "20", "-700"}, AngleCase{359.4f, 0, "359", "359"}));

TEST(FloatFormat, CameraTextAddsTheDragShift) {
  CameraState camera;
  camera.CameraX = 1;
  camera.DragX = 0.5f;
  camera.CameraY = -2;
  EXPECT_EQ(CameraStatusText(camera, ","), "Kamera: R=10, Phi=0, Theta=0, X=1,5, Y=-2");
}

TEST(FloatFormat, SpeedText) {
  CameraState camera;
  camera.SpeedPhi = 3;
  camera.SpeedTheta = -1.5f;
  EXPECT_EQ(SpeedStatusText(camera, ","), "Szybkosc obrotow: Phi=3, Theta=-1,5");
  EXPECT_EQ(SpeedStatusText(CameraState{}, "."), "Szybkosc obrotow: Phi=0, Theta=0");
}

struct AmbientCase {
  float value;
  const char *expected;
};

class AmbientText : public testing::TestWithParam<AmbientCase> {};

TEST_P(AmbientText, TruncatesThePercentage) {
  EXPECT_EQ(AmbientStatusText(GetParam().value),
            std::string("Natezenie oswietlenia otoczenia: ") + GetParam().expected + "%");
}

// The float nearest 0.29 lies just below it, so the product is 28.9999992 and prints 28.
// Multiplying in float would round that to 29, so the expected texts depend on a double product.
// NaN needs its own handling, because converting it to an integer is undefined in C++.
INSTANTIATE_TEST_SUITE_P(
    Cases, AmbientText,
    testing::Values(AmbientCase{0.5f, "50"}, AmbientCase{0.3f, "30"}, AmbientCase{0.29f, "28"},
                    AmbientCase{0.57f, "56"}, AmbientCase{0.0f, "0"}, AmbientCase{1.0f, "100"},
                    AmbientCase{std::numeric_limits<float>::quiet_NaN(), "0"}));

} // namespace
