/*
 * Checks the palettes that are stored as tables of colours against values typed in by hand, and
 * the list of palette names. PublishedEntries turns an entry's index into its place in 0..1 and
 * expects the same bytes from ListedColor directly and from PaletteColor over a range of heights.
 * The remaining tests cover what lies between and beyond the entries: interpolation, clamping,
 * wrapping of the cyclic map, empty ranges and kinds without a table. The last one ties the order
 * of the names to the kind numbers.
 */
#include "ColorPrint.h"
#include "colormap/ListedMaps.h"
#include "colormap/PaletteKinds.h"
#include "colormap/PaletteNames.h"
#include "colormap/Palettes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <set>

using namespace psiview;

namespace {

// Entries as published (matplotlib's lib/matplotlib/_cm_listed.py; ColorBrewer's RdBu
// bytes), typed here independently of colormap/ListedTables.cpp.
struct PublishedEntry {
  // Used only in the printed test parameter; Kind selects the table.
  const char *Map;
  std::int16_t Kind;
  int Index;
  // Channels as fractions 0..1, not bytes.
  double R, G, B;
};

// GoogleTest finds this by argument type and prints a case as, say, viridis[128] instead of raw
// bytes.
void PrintTo(const PublishedEntry &e, std::ostream *os) {
  *os << e.Map << "[" << e.Index << "]";
}

// Rounds to nearest, where the computed palettes cut off: viridis 128 has green 0.566949 * 255 =
// 144.57, so 145 and not 144. The channel must lie in 0..1, or the byte would wrap.
std::uint8_t Rounded(double channel) {
  return static_cast<std::uint8_t>(std::lround(channel * 255.0));
}

class PublishedEntries : public testing::TestWithParam<PublishedEntry> {};

// Entry i sits at value i / (Count - 1) of the range 0..1 (i / Count for the cyclic map).
TEST_P(PublishedEntries, TheEntrysPlaceGivesItsRoundedBytes) {
  const PublishedEntry &e = GetParam();
  const ListedMap *map = ListedMapOf(e.Kind);
  // Must stop the test here, since the map is dereferenced next.
  ASSERT_NE(map, nullptr);
  // A sequential map puts its last entry at 1. A cyclic one keeps 1 for the return to entry 0, so
  // its last entry sits one step short. RdBu entry 3 sits at 3 / 10 = 0.3, which is height -0.6 in
  // the range -3..5 used below.
  const double t = map->Cyclic ? double(e.Index) / map->Count : double(e.Index) / (map->Count - 1);
  const ColorRGB expected{Rounded(e.R), Rounded(e.G), Rounded(e.B)};
  EXPECT_EQ(ListedColor(*map, t), expected);
  // The same through the palette dispatch, over a range of heights.
  EXPECT_EQ(PaletteColor(e.Kind, -3.0 + 8.0 * t, 5.0, -3.0), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Matplotlib, PublishedEntries,
    testing::Values(
        PublishedEntry{"viridis", PaletteKinds::Viridis, 0, 0.267004, 0.004874, 0.329415},
        PublishedEntry{"viridis", PaletteKinds::Viridis, 128, 0.127568, 0.566949, 0.550556},
        PublishedEntry{"viridis", PaletteKinds::Viridis, 255, 0.993248, 0.906157, 0.143936},
        PublishedEntry{"cividis", PaletteKinds::Cividis, 0, 0.000000, 0.135112, 0.304751},
        PublishedEntry{"cividis", PaletteKinds::Cividis, 128, 0.488697, 0.485318, 0.471008},
        PublishedEntry{"cividis", PaletteKinds::Cividis, 255, 0.995737, 0.909344, 0.217772},
        PublishedEntry{"magma", PaletteKinds::Magma, 0, 0.001462, 0.000466, 0.013866},
        PublishedEntry{"magma", PaletteKinds::Magma, 128, 0.716387, 0.214982, 0.475290},
        PublishedEntry{"magma", PaletteKinds::Magma, 255, 0.987053, 0.991438, 0.749504},
        PublishedEntry{"inferno", PaletteKinds::Inferno, 128, 0.735683, 0.215906, 0.330245},
        PublishedEntry{"inferno", PaletteKinds::Inferno, 255, 0.988362, 0.998364, 0.644924},
        PublishedEntry{"twilight", PaletteKinds::Twilight, 0, 0.88575015840754434,
                       0.85000924943067835, 0.8879736506427196},
        PublishedEntry{"twilight", PaletteKinds::Twilight, 128, 0.3831216808440275,
                       0.457063235814072, 0.7298462679135326},
        PublishedEntry{"twilight", PaletteKinds::Twilight, 509, 0.88571155122845646,
                       0.85002186115856315, 0.88572538990087124}));

// The bytes are divided by 255 because the fields hold fractions; Rounded brings back the same
// bytes. Entry 0 is the blue end and entry 10 the red one, the reverse of what the name RdBu
// suggests.
INSTANTIATE_TEST_SUITE_P(ColorBrewer, PublishedEntries,
                         testing::Values(PublishedEntry{"RdBu", PaletteKinds::BlueWhiteRed, 0,
                                                        0x05 / 255.0, 0x30 / 255.0, 0x61 / 255.0},
                                         PublishedEntry{"RdBu", PaletteKinds::BlueWhiteRed, 3,
                                                        0x92 / 255.0, 0xc5 / 255.0, 0xde / 255.0},
                                         PublishedEntry{"RdBu", PaletteKinds::BlueWhiteRed, 5,
                                                        0xf7 / 255.0, 0xf7 / 255.0, 0xf7 / 255.0},
                                         PublishedEntry{"RdBu", PaletteKinds::BlueWhiteRed, 10,
                                                        0x67 / 255.0, 0x00 / 255.0, 0x1f / 255.0}));

TEST(ListedMaps, HalfwayBetweenEntriesIsTheirMean) {
  // viridis 0 and 1: (0.267004, 0.004874, 0.329415), (0.268510, 0.009605, 0.335427).
  const ColorRGB half = ListedColor(*ListedMapOf(PaletteKinds::Viridis), 0.5 / 255.0);
  // The mean is taken on the fractions and rounded once, giving (68, 2, 85). Entry 0 alone gives
  // (68, 1, 84) and entry 1 (68, 2, 86), so picking the nearer entry would fail.
  EXPECT_EQ(half, (ColorRGB{Rounded(0.267757), Rounded(0.0072395), Rounded(0.332421)}));
}

TEST(ListedMaps, SequentialMapsTakeTheNearerEndOutsideAndTheLowEndForNaN) {
  const ListedMap &viridis = *ListedMapOf(PaletteKinds::Viridis);
  EXPECT_EQ(ListedColor(viridis, -4.0), ListedColor(viridis, 0.0));
  EXPECT_EQ(ListedColor(viridis, 7.0), ListedColor(viridis, 1.0));
  EXPECT_EQ(ListedColor(viridis, std::numeric_limits<double>::quiet_NaN()),
            ListedColor(viridis, 0.0));
  // 99 over the range 1..2 is place 98, held at 1.
  EXPECT_EQ(PaletteColor(PaletteKinds::Viridis, 99.0, 2.0, 1.0), ListedColor(viridis, 1.0));
  // A reversed range runs the map the other way.
  EXPECT_EQ(PaletteColor(PaletteKinds::Viridis, 2.0, 1.0, 2.0), ListedColor(viridis, 0.0));
  // Without two different ends the equalities above would show nothing.
  EXPECT_NE(ListedColor(viridis, 0.0), ListedColor(viridis, 1.0));
}

TEST(ListedMaps, TheDivergingMapIsNearWhiteAtZeroOfASymmetricRangeAndBlueBelowRedAbove) {
  // Zero of -2.5..2.5 is place 0.5, which falls exactly on entry 5; -2 and 2 fall at 0.1 and 0.9.
  const ColorRGB zero = PaletteColor(PaletteKinds::BlueWhiteRed, 0.0, 2.5, -2.5);
  EXPECT_EQ(zero, (ColorRGB{0xf7, 0xf7, 0xf7}));
  const ColorRGB low = PaletteColor(PaletteKinds::BlueWhiteRed, -2.0, 2.5, -2.5);
  const ColorRGB high = PaletteColor(PaletteKinds::BlueWhiteRed, 2.0, 2.5, -2.5);
  EXPECT_GT(low.B, low.R);
  EXPECT_GT(high.R, high.B);
  EXPECT_TRUE(PaletteKinds::IsDiverging(PaletteKinds::BlueWhiteRed));
  EXPECT_FALSE(PaletteKinds::IsDiverging(PaletteKinds::Viridis));
}

TEST(ListedMaps, TheCyclicMapWrapsAndPhaseColourGoesRoundTheCircle) {
  const ListedMap &twilight = *ListedMapOf(PaletteKinds::Twilight);
  EXPECT_TRUE(twilight.Cyclic);
  EXPECT_EQ(ListedColor(twilight, 1.0), ListedColor(twilight, 0.0));
  // Only the fractional part counts, and it is taken upwards for negative places: -0.25 becomes
  // 0.75.
  EXPECT_EQ(ListedColor(twilight, -0.25), ListedColor(twilight, 0.75));
  EXPECT_EQ(ListedColor(twilight, 3.5), ListedColor(twilight, 0.5));
  // A phase p sits at (p + pi) / (2 pi): 0 is at 0.5, pi / 2 at 0.75, and -pi and pi meet at the
  // wrap.
  EXPECT_EQ(PhaseColor(-std::numbers::pi), PhaseColor(std::numbers::pi));
  EXPECT_EQ(PhaseColor(0.0), ListedColor(twilight, 0.5));
  EXPECT_EQ(PhaseColor(std::numbers::pi / 2), ListedColor(twilight, 0.75));
  EXPECT_EQ(PhaseColor(std::numbers::pi / 2),
            PaletteColor(PaletteKinds::Twilight, std::numbers::pi / 2, std::numbers::pi,
                         -std::numbers::pi));
  // Just below the wrap the colour is next to the first entry's, not some other end.
  const ColorRGB nearEnd = ListedColor(twilight, std::nextafter(1.0, 0.0));
  const ColorRGB first = ListedColor(twilight, 0.0);
  // The largest double below 1 does not wrap, so it is blended from the last entry towards entry
  // 0. The bytes are promoted to int before the subtraction, so a negative difference does not
  // wrap.
  EXPECT_LE(std::abs(nearEnd.R - first.R), 1);
  EXPECT_LE(std::abs(nearEnd.B - first.B), 1);
}

// The place would be 0 / 0 here. The computed palettes 0 to 4 give black in this case instead.
// Each kind from Viridis to Last needs a table, as the pointer is dereferenced unchecked.
TEST(ListedMaps, AnEmptyRangeGivesTheMiddleColour) {
  for (std::int16_t kind = PaletteKinds::Viridis; kind <= PaletteKinds::Last; ++kind)
    EXPECT_EQ(PaletteColor(kind, 3.0, 3.0, 3.0), ListedColor(*ListedMapOf(kind), 0.5)) << kind;
}

TEST(ListedMaps, OnlyTheListedKindsHaveATableAndOthersStayUniform) {
  for (std::int16_t kind = PaletteKinds::Grey; kind <= PaletteKinds::Uniform; ++kind)
    EXPECT_EQ(ListedMapOf(kind), nullptr) << kind;
  // The first number past the known kinds has no table and falls back to the uniform colour. A new
  // kind must move Last along with it.
  EXPECT_EQ(ListedMapOf(PaletteKinds::Last + 1), nullptr);
  EXPECT_EQ(PaletteColor(PaletteKinds::Last + 1, 0.5, 1.0, 0.0), UniformColor());
}

TEST(PaletteNames, EveryKindOnceInOrderAndFoundByNameWhateverTheCase) {
  std::set<std::string_view> names;
  std::int16_t expected = 0;
  for (const PaletteName &p : PaletteNames()) {
    // The position in the list must equal the kind, because callers may index the list by kind, as
    // the caption check below does.
    EXPECT_EQ(p.Kind, expected++);
    // insert reports false for a name already seen, so a duplicate fails here.
    EXPECT_TRUE(names.insert(p.Name).second) << p.Name;
    EXPECT_EQ(PaletteByName(p.Name), p.Kind);
  }
  // Together with the order check this proves that no kind from 0 to Last lacks a name.
  EXPECT_EQ(expected, PaletteKinds::Last + 1);
  EXPECT_EQ(PaletteByName("Viridis"), PaletteKinds::Viridis);
  EXPECT_EQ(PaletteByName("RDBU"), PaletteKinds::BlueWhiteRed);
  // A prefix is no match, and neither is an empty name.
  EXPECT_EQ(PaletteByName("viridi"), std::nullopt);
  EXPECT_EQ(PaletteByName(""), std::nullopt);
  EXPECT_EQ(PaletteNames()[PaletteKinds::Grey].Caption, "Skal szarości");
}

} // namespace
