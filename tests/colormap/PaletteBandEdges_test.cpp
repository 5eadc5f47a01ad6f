// The banded palettes at their band edges over ranges where float arithmetic is not
// exact: a value on an edge, computed as the palette computes it (lower + k w), starts
// the next band, and the colours just before and after it differ from its colour by at most the
// truncation of a ramp.
#include "ColorPrint.h"
#include "colormap/Palettes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace psiview;

namespace {

using PaletteFn = ColorRGB (*)(double, double, double);

struct BandedPalette {
  const char *Name;
  PaletteFn Palette;
  double WidthFactor;              // band width over the range, as the palette takes it
  std::vector<ColorRGB> BandStart; // the colour where band 2, 3, ... begins (ramp 0)
};

void PrintTo(const BandedPalette &p, std::ostream *os) {
  *os << p.Name;
}

// Ranges whose ends and band widths are no short binary fractions, both ways round.
struct Range {
  double Lower, Upper;
};

std::vector<Range> InexactRanges() {
  std::vector<Range> ranges;
  for (int i = 0; i < 400; ++i) {
    const double lower = -1.0 + 0.0137 * i;
    const double upper = lower + 0.1 + 0.0291 * i;
    ranges.push_back({lower, upper});
    ranges.push_back({upper, lower});
    ranges.push_back({lower * 3.7e5, upper * 3.7e5});
  }
  return ranges;
}

bool Near(ColorRGB a, ColorRGB b) {
  return std::abs(a.R - b.R) <= 1 && std::abs(a.G - b.G) <= 1 && std::abs(a.B - b.B) <= 1;
}

class BandEdges : public testing::TestWithParam<BandedPalette> {};

TEST_P(BandEdges, AValueOnAnEdgeStartsTheNextBand) {
  const BandedPalette &p = GetParam();
  int checked = 0;
  for (const Range &r : InexactRanges()) {
    const double w = (r.Upper - r.Lower) * p.WidthFactor;
    for (std::size_t k = 1; k <= p.BandStart.size(); ++k) {
      const double edge = r.Lower + static_cast<double>(k) * w;
      const ColorRGB start = p.BandStart[k - 1];
      ASSERT_EQ(p.Palette(edge, r.Upper, r.Lower), start)
          << "edge " << k << " of [" << r.Lower << ", " << r.Upper << "] at " << edge;
      ++checked;
    }
  }
  EXPECT_GT(checked, 1000);
}

TEST_P(BandEdges, TheColoursAroundAnEdgeFollowOn) {
  const BandedPalette &p = GetParam();
  for (const Range &r : InexactRanges()) {
    const double w = (r.Upper - r.Lower) * p.WidthFactor;
    for (std::size_t k = 1; k <= p.BandStart.size(); ++k) {
      const double edge = r.Lower + static_cast<double>(k) * w;
      const ColorRGB start = p.BandStart[k - 1];
      const ColorRGB before = p.Palette(std::nextafter(edge, r.Lower), r.Upper, r.Lower);
      const ColorRGB after = p.Palette(std::nextafter(edge, r.Upper), r.Upper, r.Lower);
      ASSERT_TRUE(Near(before, start)) << "before edge " << k << " of [" << r.Lower << ", "
                                       << r.Upper << "]: " << testing::PrintToString(before);
      ASSERT_TRUE(Near(after, start)) << "after edge " << k << " of [" << r.Lower << ", " << r.Upper
                                      << "]: " << testing::PrintToString(after);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Banded, BandEdges,
    testing::Values(
        BandedPalette{
            "N5", PaletteN5, 0.2, {{0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 255, 0}}},
        BandedPalette{
            "N7",
            PaletteN7,
            1.0 / 7.0,
            {{255, 0, 255}, {0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 255, 0}, {255, 0, 0}}}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
