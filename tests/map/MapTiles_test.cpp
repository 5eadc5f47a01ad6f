// Tiles of a map larger than a texture: each texel shown by exactly one tile, no
// tile above the texture size, borders of one texel from the neighbours.
#include "map/MapTiles.h"

#include <gtest/gtest.h>
#include <vector>

using namespace psiview;

namespace {

struct TileCase {
  std::int64_t Columns, Rows, Max;
  std::size_t Tiles;
};

class TilePlan : public testing::TestWithParam<TileCase> {};

TEST_P(TilePlan, CoversEveryTexelOnceWithinTheSize) {
  const TileCase c = GetParam();
  const std::vector<MapTile> tiles = PlanTiles(c.Columns, c.Rows, c.Max);
  ASSERT_EQ(tiles.size(), c.Tiles);
  std::vector<int> shown(static_cast<std::size_t>(c.Columns * c.Rows), 0);
  for (const MapTile &t : tiles) {
    EXPECT_LE(t.TexW, c.Max);
    EXPECT_LE(t.TexH, c.Max);
    // The texture holds the shown texels and one more on each side that has a neighbour.
    EXPECT_EQ(t.TexI0, t.I0 == 0 ? 0 : t.I0 - 1);
    EXPECT_EQ(t.TexJ0, t.J0 == 0 ? 0 : t.J0 - 1);
    EXPECT_EQ(t.TexI0 + t.TexW, t.I0 + t.W == c.Columns ? c.Columns : t.I0 + t.W + 1);
    EXPECT_EQ(t.TexJ0 + t.TexH, t.J0 + t.H == c.Rows ? c.Rows : t.J0 + t.H + 1);
    for (std::int64_t j = t.J0; j < t.J0 + t.H; ++j)
      for (std::int64_t i = t.I0; i < t.I0 + t.W; ++i)
        ++shown[static_cast<std::size_t>(j * c.Columns + i)];
  }
  for (int n : shown)
    ASSERT_EQ(n, 1);
}

INSTANTIATE_TEST_SUITE_P(Plans, TilePlan,
                         testing::Values(TileCase{5, 3, 16, 1}, TileCase{16, 16, 16, 1},
                                         TileCase{17, 16, 16, 2}, TileCase{17, 17, 16, 4},
                                         TileCase{17, 3, 16, 2}, TileCase{100, 7, 16, 8},
                                         TileCase{29, 43, 10, 24}, TileCase{1, 1, 3, 1}));

TEST(TilePlan, NothingForAnEmptyLatticeOrATinyTexture) {
  EXPECT_TRUE(PlanTiles(0, 5, 16).empty());
  EXPECT_TRUE(PlanTiles(5, 5, 2).empty());
}

TEST(TilePlan, AnEightThousandLatticeInSixteenThousandTexelsIsOneTile) {
  EXPECT_EQ(PlanTiles(8001, 8001, 16384).size(), 1u);
  EXPECT_EQ(PlanTiles(20001, 8001, 16384).size(), 2u);
}

} // namespace

namespace {

TEST(TilePlan, WithoutBordersTilesHoldJustWhatTheyShow) {
  const std::vector<MapTile> tiles = PlanTiles(33, 17, 16, false);
  ASSERT_EQ(tiles.size(), 6u); // 3 across (11 each), 2 up (9 and 8)
  std::int64_t area = 0;
  for (const MapTile &t : tiles) {
    EXPECT_EQ(t.TexI0, t.I0);
    EXPECT_EQ(t.TexJ0, t.J0);
    EXPECT_EQ(t.TexW, t.W);
    EXPECT_EQ(t.TexH, t.H);
    EXPECT_LE(t.W, 16);
    area += t.W * t.H;
  }
  EXPECT_EQ(area, 33 * 17);
}

} // namespace
