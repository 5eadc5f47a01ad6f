/*
 * Checks the conversions from wavelength, temperature and XYZ to RGB against fixed colours, then
 * the palettes that spread a value range over the first two. Each table is a parameterised
 * fixture, a TEST_P body and one or more lists of rows, so a new case is a new row. The tables
 * compare exactly, which makes the dropping of fractions in a channel part of what is held. Black
 * is the answer expected for arguments that have no colour, so NaN and infinities sit beside
 * ordinary rows.
 */
#include "ColorPrint.h"
#include "colormap/Spectral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

using namespace psiview;

namespace {

// NaN fails each ordered comparison, so a range check written as "below or above" lets it through;
// the tables feed it in to hold that it ends as black.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// One row for both conversions: Arg is in nm for WavelengthTable and in kelvin for
// TemperatureTable.
struct ArgColour {
  double Arg;
  ColorRGB Expected;
};

class WavelengthTable : public testing::TestWithParam<ArgColour> {};

TEST_P(WavelengthTable, GivesTheSpectralColour) {
  EXPECT_EQ(WavelengthToRGB(GetParam().Arg, 1.0), GetParam().Expected) << GetParam().Arg << " nm";
}

// The rows sit at corners of the colour scale, between them, and just outside its ends. Fractions
// are dropped, not rounded: 465 is midway from 440 to 490, so green is 127.5 and gives 127; 600
// lies 45/65 of the way back from 645 to 580, so green is 176.5 and gives 176.
INSTANTIATE_TEST_SUITE_P(Visible, WavelengthTable,
                         testing::Values(ArgColour{380, {76, 0, 76}}, ArgColour{440, {0, 0, 255}},
                                         ArgColour{465, {0, 127, 255}},
                                         ArgColour{490, {0, 255, 255}}, ArgColour{510, {0, 255, 0}},
                                         ArgColour{580, {255, 255, 0}},
                                         ArgColour{600, {255, 176, 0}}, ArgColour{645, {255, 0, 0}},
                                         ArgColour{740, {165, 0, 0}}, ArgColour{780, {76, 0, 0}},
                                         ArgColour{379.9, {0, 0, 0}}, ArgColour{780.1, {0, 0, 0}},
                                         ArgColour{kNaN, {0, 0, 0}}, ArgColour{-kInf, {0, 0, 0}},
                                         ArgColour{kInf, {0, 0, 0}}));

class TemperatureTable : public testing::TestWithParam<ArgColour> {};

TEST_P(TemperatureTable, GivesTheBlackBodyColour) {
  EXPECT_EQ(TemperatureToRGB(GetParam().Arg, 1.0), GetParam().Expected) << GetParam().Arg << " K";
}

INSTANTIATE_TEST_SUITE_P(
    BlackBody, TemperatureTable,
    testing::Values(ArgColour{1000, {255, 5, 0}}, ArgColour{2000, {255, 129, 4}},
                    ArgColour{3000, {255, 199, 64}}, ArgColour{5000, {255, 244, 194}},
                    ArgColour{6500, {237, 223, 235}}, ArgColour{10000, {148, 169, 244}},
                    ArgColour{11000, {138, 162, 245}}));

// No radiance to normalise by: at or below 0 K, NaN, a spectrum that underflows
// everywhere, and one so hot that exp(x) - 1 rounds to 0 and the sums overflow.
INSTANTIATE_TEST_SUITE_P(NothingToNormalise, TemperatureTable,
                         testing::Values(ArgColour{0.0, {0, 0, 0}}, ArgColour{-0.0, {0, 0, 0}},
                                         ArgColour{-500, {0, 0, 0}}, ArgColour{-kInf, {0, 0, 0}},
                                         ArgColour{kNaN, {0, 0, 0}}, ArgColour{20, {0, 0, 0}},
                                         ArgColour{kInf, {0, 0, 0}}, ArgColour{1e25, {0, 0, 0}}));

// Counterpart of the 20 K row. At 780 nm the exponent is 14390159 / (780 * 20) = 922, past the 709
// or so where exp overflows a double, so the radiance is 0; at 30 K it is 615 and a tiny radiance
// is left to normalise.
TEST(TemperatureToRGB, JustAboveTheUnderflowStillHasAColour) {
  EXPECT_NE(TemperatureToRGB(30.0, 1.0), (ColorRGB{0, 0, 0}));
}

// 138 is the red at 11000 K, where the palette ends. A smaller red here shows that the conversion
// itself does not stop at that temperature.
TEST(TemperatureToRGB, AboveTheRangeGivesAnOrdinaryBlackBodyColour) {
  const ColorRGB hot = TemperatureToRGB(40000.0, 1.0);
  EXPECT_LT(hot.R, 138);
  EXPECT_GT(hot.B, hot.G);
  EXPECT_GT(hot.G, hot.R);
}

// One lead table serves the whole sweep, so its contents must not depend on the temperature. The
// step 37.25 is exact in binary, so t gathers no rounding error.
TEST(TemperatureToRGB, SuppliedLeadsGiveIdenticalColours) {
  const PlanckLeadTable leads = MakePlanckLeads();
  for (double t = 1000.0; t <= 11000.0; t += 37.25)
    EXPECT_EQ(TemperatureToRGBWithLeads(t, 1.0, leads), TemperatureToRGB(t, 1.0)) << t;
}

// The upper bound comes before the lower one, as in the palettes' own parameters; a row reads
// value, upper, lower.
struct RangeCase {
  ColorRGB (*Palette)(double, double, double);
  double Value, Upper, Lower;
  ColorRGB Expected;
};

class SpectralPaletteTable : public testing::TestWithParam<RangeCase> {};

TEST_P(SpectralPaletteTable, MapsTheRangeOntoTheScale) {
  const RangeCase &c = GetParam();
  EXPECT_EQ(c.Palette(c.Value, c.Upper, c.Lower), c.Expected)
      << c.Value << " in " << c.Lower << ".." << c.Upper;
}

// On 0..1 the value 0.5 falls on 380 + 0.5 * 400 = 580 nm, the yellow of the wavelength table, and
// the temperature ends are its 1000 K and 11000 K rows. A range of no width gives no position on
// the scale and must come out black.
INSTANTIATE_TEST_SUITE_P(Ranges, SpectralPaletteTable,
                         testing::Values(RangeCase{PaletteWavelength, 0.0, 1, 0, {76, 0, 76}},
                                         RangeCase{PaletteWavelength, 0.5, 1, 0, {255, 255, 0}},
                                         RangeCase{PaletteWavelength, 1.0, 1, 0, {76, 0, 0}},
                                         RangeCase{PaletteWavelength, -0.01, 1, 0, {0, 0, 0}},
                                         RangeCase{PaletteWavelength, 1.01, 1, 0, {0, 0, 0}},
                                         RangeCase{PaletteWavelength, 0.5, 1, 1, {0, 0, 0}},
                                         RangeCase{PaletteWavelength, kNaN, 1, 0, {0, 0, 0}},
                                         RangeCase{PaletteTemperature, 0.0, 1, 0, {255, 5, 0}},
                                         RangeCase{PaletteTemperature, 1.0, 1, 0, {138, 162, 245}},
                                         RangeCase{PaletteTemperature, 0.5, 1, 1, {0, 0, 0}},
                                         RangeCase{PaletteTemperature, -0.1, 1, 0, {0, 0, 0}},
                                         RangeCase{PaletteTemperature, -5.0, 1, 0, {0, 0, 0}},
                                         RangeCase{PaletteTemperature, kNaN, 1, 0, {0, 0, 0}}));

// The first argument is raised to the third: 0.25 squared is 0.0625. The middle one is no plain
// multiplier, since 0.5 leaves 0.25 as it is, yet a 0 there forces 0 although 0.3 to the power 1
// is 0.3.
TEST(GammaAdjust, FollowsThePowerLaw) {
  EXPECT_EQ(GammaAdjust(0.25, 0.5, 1.0), 0.25);
  EXPECT_EQ(GammaAdjust(0.25, 1.0, 2.0), 0.0625);
  EXPECT_EQ(GammaAdjust(0.3, 0.0, 1.0), 0.0);
}

// Pure X overshoots red and takes green below zero, so both clamps are hit. NaN has to become 0
// before the conversion to an integer, which C++ leaves undefined for NaN.
TEST(XYZToRGB, ClampsOutOfGamutChannels) {
  EXPECT_EQ(XYZToRGB(1.0, 0.0, 0.0), (ColorRGB{255, 0, 14}));
  EXPECT_EQ(XYZToRGB(kNaN, kNaN, kNaN), (ColorRGB{0, 0, 0}));
  EXPECT_EQ(XYZToRGB(0.0, 0.0, 0.0), (ColorRGB{0, 0, 0}));
  EXPECT_EQ(XYZToRGB(0.9505, 1.0, 1.089), (ColorRGB{255, 254, 255}));
}

// The comparison is exact, so a rearranged formula that differs in the last bit fails here. The
// wavelength is in nm, which makes the exponent 14390159 / (500 * 6000), about 4.8.
TEST(Planck, UsesTheGivenConstants) {
  const double l = 500.0, t = 6000.0;
  const double expected =
      3.74183e-16 * std::pow(l, -5.0) / (std::exp(14390158.988046885 / (l * t)) - 1.0);
  EXPECT_EQ(Planck(l, t), expected);
  // Wien's displacement: at 6000 K the radiance peaks near 483 nm.
  EXPECT_GT(Planck(480.0, t), Planck(400.0, t));
  EXPECT_GT(Planck(480.0, t), Planck(700.0, t));
}

struct CieRow {
  int Wavelength;
  double X, Y, Z;
};

class CieTable : public testing::TestWithParam<CieRow> {};

TEST_P(CieTable, HoldsTheSampleRows) {
  const CieRow &r = GetParam();
  // Rows are 5 nm apart from 380, so 450 is row 14 and 780 is row 80. Integer division would send
  // a wavelength between two rows to the lower one.
  const auto &row = CieColorMatch[(r.Wavelength - 380) / 5];
  EXPECT_EQ(row[0], r.X);
  EXPECT_EQ(row[1], r.Y);
  EXPECT_EQ(row[2], r.Z);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, CieTable,
    testing::Values(CieRow{380, 0.0014, 0.0000, 0.0065}, CieRow{385, 0.0022, 0.0001, 0.0105},
                    CieRow{450, 0.3362, 0.0380, 1.7721}, CieRow{500, 0.0049, 0.3230, 0.2720},
                    CieRow{555, 0.5121, 1.0000, 0.0057}, CieRow{600, 1.0622, 0.6310, 0.0008},
                    CieRow{700, 0.0114, 0.0041, 0.0000}, CieRow{780, 0.0000, 0.0000, 0.0000}));

} // namespace
