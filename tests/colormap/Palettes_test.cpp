/*
 * Pins the computed palettes to exact bytes, worked out by hand for chosen values and ranges.
 * PaletteTable runs one palette function per row, and PaletteDispatch then shows that
 * PaletteColor, given a kind number, returns the same colours as the function behind it. The rest
 * covers input that has no proper place in a range: unknown kinds, empty ranges, infinities and
 * NaN. Expected channels are cut off rather than rounded, so half of 255 is 127 throughout.
 */
#include "ColorPrint.h"
#include "colormap/Palettes.h"
#include "colormap/Spectral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

using namespace psiview;

namespace {

using PaletteFn = ColorRGB (*)(double, double, double);

// One row: a palette, its arguments and the colour it must give.
struct PaletteCase {
  const char *Name;
  PaletteFn Palette;
  // Upper comes before Lower, as in the palette functions. Swapping them is no error but a
  // reversed range, so a slip shows only as a wrong colour.
  double Value, Upper, Lower;
  ColorRGB Expected;
};

// Prints the row as the call it stands for, with the arguments in call order.
void PrintTo(const PaletteCase &c, std::ostream *os) {
  *os << c.Name << "(" << c.Value << ", " << c.Upper << ", " << c.Lower << ")";
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
// The largest double below 0.2, the first band edge of N5 over 0..1. The blue ramp there reaches
// 254.99..., cut to 254, while 0.2 itself starts the next band at 255.
const double kJustBelowFifth = std::nextafter(0.2, 0.0);

// Shared by the Grey, N5, N7 and Uniform rows below.
class PaletteTable : public testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteTable, GivesTheTabulatedColour) {
  const PaletteCase &c = GetParam();
  EXPECT_EQ(c.Palette(c.Value, c.Upper, c.Lower), c.Expected);
}

// The byte is the fraction of the range times 255, cut off: 0.25 gives 63.75 and so 63. In the
// reversed range 1..0, 0.25 lies (0.25 - 1) / (0 - 1) = 0.75 of the way and gives 191.
INSTANTIATE_TEST_SUITE_P(
    Grey, PaletteTable,
    testing::Values(PaletteCase{"Grey", PaletteGrey, 0.0, 1, 0, {0, 0, 0}},
                    PaletteCase{"Grey", PaletteGrey, 0.25, 1, 0, {63, 63, 63}},
                    PaletteCase{"Grey", PaletteGrey, 0.5, 1, 0, {127, 127, 127}},
                    PaletteCase{"Grey", PaletteGrey, 1.0, 1, 0, {255, 255, 255}},
                    // Outside the range: the nearer end, never a wrapped byte.
                    PaletteCase{"Grey", PaletteGrey, -0.5, 1, 0, {0, 0, 0}},
                    PaletteCase{"Grey", PaletteGrey, 0.0, 9, 1, {0, 0, 0}},
                    PaletteCase{"Grey", PaletteGrey, 3.0, 1, 0, {255, 255, 255}},
                    PaletteCase{"Grey", PaletteGrey, kNaN, 1, 0, {0, 0, 0}},
                    PaletteCase{"Grey", PaletteGrey, 0.5, 1, 1, {0, 0, 0}},
                    // A reversed range runs the scale the other way.
                    PaletteCase{"Grey", PaletteGrey, 0.25, 0, 1, {191, 191, 191}}));

// Over 0..5 each band is 1 wide and runs black, blue, cyan, green, yellow, red, with one channel
// moving per band: at 2.5 blue has fallen halfway, at 3.5 red has risen halfway. In 1.2..8.4 the
// band width 1.44 is not exact in binary, yet the top must still be full red. In the reversed
// range 5..0, 0.5 lies at 0.9 and matches 4.5 of the forward one.
INSTANTIATE_TEST_SUITE_P(N5, PaletteTable,
                         testing::Values(PaletteCase{"N5", PaletteN5, 0.0, 5, 0, {0, 0, 0}},
                                         PaletteCase{"N5", PaletteN5, 0.5, 5, 0, {0, 0, 127}},
                                         PaletteCase{"N5", PaletteN5, 1.0, 5, 0, {0, 0, 255}},
                                         PaletteCase{"N5", PaletteN5, 1.5, 5, 0, {0, 127, 255}},
                                         PaletteCase{"N5", PaletteN5, 2.5, 5, 0, {0, 255, 127}},
                                         PaletteCase{"N5", PaletteN5, 3.5, 5, 0, {127, 255, 0}},
                                         PaletteCase{"N5", PaletteN5, 4.5, 5, 0, {255, 127, 0}},
                                         PaletteCase{"N5", PaletteN5, 5.0, 5, 0, {255, 0, 0}},
                                         PaletteCase{"N5", PaletteN5, 0.2, 1, 0, {0, 0, 255}},
                                         PaletteCase{
                                             "N5", PaletteN5, kJustBelowFifth, 1, 0, {0, 0, 254}},
                                         PaletteCase{"N5", PaletteN5, 1.0, 1, 0, {255, 0, 0}},
                                         PaletteCase{"N5", PaletteN5, 8.4, 8.4, 1.2, {255, 0, 0}},
                                         PaletteCase{"N5", PaletteN5, 0.0, 6, 2, {0, 0, 0}},
                                         PaletteCase{"N5", PaletteN5, 0.0, -2, -6, {255, 0, 0}},
                                         PaletteCase{"N5", PaletteN5, kNaN, 5, 0, {0, 0, 0}},
                                         PaletteCase{"N5", PaletteN5, 3.0, 2, 2, {0, 0, 0}},
                                         PaletteCase{"N5", PaletteN5, 0.5, 0, 5, {255, 127, 0}}));

// Seven bands: black, magenta, blue, cyan, green, yellow, red, white. In the second band red falls
// while blue stays full, hence (127, 0, 255) at 1.5; in the last, green and blue rise together.
INSTANTIATE_TEST_SUITE_P(
    N7, PaletteTable,
    testing::Values(PaletteCase{"N7", PaletteN7, 0.0, 7, 0, {0, 0, 0}},
                    PaletteCase{"N7", PaletteN7, 0.5, 7, 0, {127, 0, 127}},
                    PaletteCase{"N7", PaletteN7, 1.0, 7, 0, {255, 0, 255}},
                    PaletteCase{"N7", PaletteN7, 1.5, 7, 0, {127, 0, 255}},
                    PaletteCase{"N7", PaletteN7, 2.5, 7, 0, {0, 127, 255}},
                    PaletteCase{"N7", PaletteN7, 3.5, 7, 0, {0, 255, 127}},
                    PaletteCase{"N7", PaletteN7, 4.5, 7, 0, {127, 255, 0}},
                    PaletteCase{"N7", PaletteN7, 5.5, 7, 0, {255, 127, 0}},
                    PaletteCase{"N7", PaletteN7, 6.5, 7, 0, {255, 127, 127}},
                    PaletteCase{"N7", PaletteN7, 7.0, 7, 0, {255, 255, 255}},
                    // Ranges where the top band, upper - (lower + 6 w), comes out a rounding step
                    // narrower than w: the top is one unit short of white.
                    PaletteCase{"N7", PaletteN7, 11.0, 11, 0, {255, 254, 254}},
                    PaletteCase{"N7", PaletteN7, 5.5, 5.5, 0, {255, 254, 254}},
                    PaletteCase{"N7", PaletteN7, 20.0, 7, 0, {255, 255, 255}},
                    PaletteCase{"N7", PaletteN7, -1.0, 7, 0, {0, 0, 0}},
                    PaletteCase{"N7", PaletteN7, kNaN, 7, 0, {0, 0, 0}},
                    PaletteCase{"N7", PaletteN7, 0.0, -1, -1, {0, 0, 0}}));

// UniformColor takes no arguments, so a lambda without captures adapts it to the function pointer
// type. The range 0..0 is empty, which the uniform colour ignores.
INSTANTIATE_TEST_SUITE_P(
    Uniform, PaletteTable,
    testing::Values(PaletteCase{
        "Uniform", [](double, double, double) { return UniformColor(); }, 0.0, 0, 0, {255, 0, 0}}));

// Pairs a kind number with the function PaletteColor must call for it.
struct DispatchCase {
  std::int16_t Kind;
  PaletteFn Palette;
};

class PaletteDispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(PaletteDispatch, CallsTheSelectedPalette) {
  const DispatchCase &c = GetParam();
  // Includes values below and above the range, so the dispatch must pass them on unchanged in
  // meaning, with Upper and Lower in the right order.
  for (double v : {-1.0, 0.0, 0.13, 0.5, 0.77, 1.0, 2.0})
    EXPECT_EQ(PaletteColor(c.Kind, v, 1.0, 0.0), c.Palette(v, 1.0, 0.0)) << "v " << v;
}

// Kinds are written as plain numbers, so renumbering them fails here even if the named constants
// move along.
INSTANTIATE_TEST_SUITE_P(Kinds, PaletteDispatch,
                         testing::Values(DispatchCase{0, PaletteGrey}, DispatchCase{1, PaletteN5},
                                         DispatchCase{2, PaletteN7},
                                         DispatchCase{3, PaletteWavelength},
                                         DispatchCase{4, PaletteTemperature}));

// 12 is the first number after the listed palettes. If a new palette takes it, this list must
// change.
TEST(PaletteDispatch, UniformForKindFiveAndAnyUnknownKind) {
  for (std::int16_t kind : {5, 12, -1, 32767})
    EXPECT_EQ(PaletteColor(kind, 0.3, 1.0, 0.0), (ColorRGB{255, 0, 0})) << "kind " << kind;
  // Kind 5 keeps its colour for an empty range, where kinds 0 to 4 turn black.
  EXPECT_EQ(PaletteColor(5, 0.3, 1.0, 1.0), (ColorRGB{255, 0, 0}));
}

// Tries values below and on the single point of the range; on it, a plain division would be 0 / 0.
TEST(PaletteEmptyRange, EveryPaletteButTheUniformGivesBlack) {
  for (std::int16_t kind = 0; kind <= 4; ++kind)
    for (double v : {-3.0, 0.0, 2.0})
      EXPECT_EQ(PaletteColor(kind, v, 2.0, 2.0), (ColorRGB{0, 0, 0})) << kind << " " << v;
}

// Each result is compared with the palette's own colour at the matching end, so the test holds
// whatever that colour is. An infinite value must be held to the range before any byte is made
// from it.
TEST(PaletteOutOfRange, InfiniteValuesTakeTheNearerEndAndNaNTheLowerEnd) {
  for (std::int16_t kind : {0, 1, 2}) {
    EXPECT_EQ(PaletteColor(kind, kInf, 3.0, -1.0), PaletteColor(kind, 3.0, 3.0, -1.0)) << kind;
    EXPECT_EQ(PaletteColor(kind, -kInf, 3.0, -1.0), PaletteColor(kind, -1.0, 3.0, -1.0)) << kind;
    EXPECT_EQ(PaletteColor(kind, kNaN, 3.0, -1.0), PaletteColor(kind, -1.0, 3.0, -1.0)) << kind;
  }
}

// Run against the checked build of the colour maps (see tests/CMakeLists.txt), where a
// NaN or out-of-range channel reaching a byte cast stops the program.
TEST(PaletteNaN, ANaNValueOrBoundGivesBlackInEveryPaletteButTheUniform) {
  // Each row is value, upper, lower. NaN compares unequal even to itself, so a test for equal ends
  // does not catch a NaN bound. The last two rows put a NaN value into a reversed range and into
  // one of infinite width.
  const double args[][3] = {{kNaN, 1.0, 0.0},   {0.5, kNaN, 0.0}, {0.5, 1.0, kNaN},
                            {kNaN, kNaN, kNaN}, {kNaN, 0.0, 1.0}, {kNaN, kInf, -kInf}};
  // Kind 5 is included to show that its colour does not depend on the arguments.
  for (std::int16_t kind = 0; kind <= 5; ++kind)
    for (const auto &a : args)
      EXPECT_EQ(PaletteColor(kind, a[0], a[1], a[2]),
                kind == 5 ? (ColorRGB{255, 0, 0}) : (ColorRGB{0, 0, 0}))
          << "kind " << kind << " (" << a[0] << ", " << a[1] << ", " << a[2] << ")";
}

} // namespace
