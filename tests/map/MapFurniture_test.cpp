// The colour bar's round ticks, the axes' ticks over what the frame shows, and
// the room the furniture keeps.
#include "map/MapFurniture.h"

#include <gtest/gtest.h>

using namespace psiview;

namespace {

// Ticks may sit on the ends of the range, unlike contour levels: 0 to 1 gives 0 and 1 as well. The
// tolerance scales with the range, so the case near 1e-9 is checked as strictly as the others.
TEST(BarTickValues, AreFiveToEightRoundValues) {
  struct Case {
    double Lo, Hi;
    std::vector<double> Want;
  };
  for (const Case &c :
       {Case{0, 1, {0, 0.2, 0.4, 0.6, 0.8, 1}}, Case{-0.37, 0.52, {-0.2, 0, 0.2, 0.4}},
        Case{0, 3.9, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}},
        Case{1e-9, 7.3e-9, {1e-9, 2e-9, 3e-9, 4e-9, 5e-9, 6e-9, 7e-9}}}) {
    double step = 0;
    const std::vector<double> got = BarTickValues(c.Lo, c.Hi, step);
    ASSERT_EQ(got.size(), c.Want.size()) << c.Lo << " " << c.Hi;
    for (std::size_t k = 0; k < got.size(); ++k)
      EXPECT_NEAR(got[k], c.Want[k], 1e-12 * (c.Hi - c.Lo)) << c.Lo << " " << c.Hi;
  }
}

TEST(AxisTicksOfTheFrame, FollowWhatItShows) {
  const PixelRect frame{100, 50, 500, 250};
  MapCamera camera{0, 0, 40}; // x -5..5, y -2.5..2.5
  const std::vector<MapTick> xs = XAxisTicks(camera, frame);
  ASSERT_FALSE(xs.empty());
  for (const MapTick &t : xs)
    EXPECT_NEAR(t.Pixel, camera.PixelX(frame, t.Value), 1e-9);
  EXPECT_EQ(xs.front().Text, "-4");
  // 200 pixels at 40 per unit shift the view by 5 units. PanBy changes the camera in place, so the
  // ticks in xs no longer fit it.
  PanBy(camera, 200, 0); // now x -10..0
  const std::vector<MapTick> moved = XAxisTicks(camera, frame);
  EXPECT_EQ(moved.front().Text, "-10");
  EXPECT_EQ(moved.back().Text, "0");
  for (const MapTick &t : YAxisTicks(camera, frame))
    EXPECT_NEAR(t.Pixel, camera.PixelY(frame, t.Value), 1e-9);
}

// The strip is 200 pixels long for values 0 to 2, so 0.3 lies 30 pixels from its start at 100. An
// empty list of levels falls back to round values.
TEST(BarTicks, ListFewContourLevelsInsteadOfRoundValues) {
  const PixelRect strip{0, 100, 10, 300};
  const std::vector<MapTick> ticks = BarTicks(strip, 0, 2, {0.3, 1.7});
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_EQ(ticks[0].Text, "0.3");
  EXPECT_NEAR(ticks[0].Pixel, 130, 1e-9);
  EXPECT_EQ(BarTicks(strip, 0, 2, {}).size(), 5u); // 0, 0.5, ... 2
}

TEST(RoomFor, LeavesNoRoomForWhatIsNotShown) {
  TextFont font;
  font.Advance.fill(8);
  font.Ascent = 12;
  font.Descent = 4;
  MapLabels none;
  none.Axes = none.Bar = false;
  const MapRoom bare = RoomFor(font, none);
  EXPECT_EQ(bare.Left, 0);
  EXPECT_EQ(bare.Bottom, 0);
  const MapRoom full = RoomFor(font, MapLabels{});
  // Each character is 8 pixels wide and a line of text 12 + 4 = 16 high: the sides must hold more
  // than seven characters, the bottom at least two lines.
  EXPECT_GT(full.Left, 7 * 8);
  EXPECT_GT(full.Right, 7 * 8 + 16);
  EXPECT_GE(full.Bottom, 2 * 16);
}

} // namespace
