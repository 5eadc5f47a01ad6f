// The map's texels are kept until what they show changes; the contours likewise.
#include "map/MapContours.h"
#include "map/MapPicture.h"

#include <cstdint>

#include "tests/plot/PlotTestGrid.h"

#include <gtest/gtest.h>

namespace {

TEST(MapPicture, IsMadeAgainOnlyWhenTheColoursOrTheLatticeChange) {
  const PlotTestGrid grid(-2, 2, 5, 0, 1.5, 4);
  struct {
    PlotView View;
    MapPicture Picture;
  } f{grid.View(), {}};
  // Update answers whether it rebuilt the texels; the first call has nothing kept to reuse. The
  // revision must stay put on a call that answers false, since it tells a user of the picture
  // whether its texels are new.
  EXPECT_TRUE(f.Picture.Update(f.View, {10, 20, 30, 255}, 16384));
  const std::uint64_t revision = f.Picture.Revision();
  EXPECT_FALSE(f.Picture.Update(f.View, {10, 20, 30, 255}, 16384));
  EXPECT_EQ(f.Picture.Revision(), revision);
  // The cells themselves are untouched: the counter alone makes the picture stale, so whoever
  // changes cells has to raise it.
  f.View.CellsRevision += 1;
  EXPECT_TRUE(f.Picture.Update(f.View, {10, 20, 30, 255}, 16384));
  f.View.Step = 2;
  EXPECT_TRUE(f.Picture.Update(f.View, {10, 20, 30, 255}, 16384));
  EXPECT_FALSE(f.Picture.Update(f.View, {10, 20, 30, 255}, 16384));
  // The background is part of the texels, since a cell without a value is painted in it.
  EXPECT_TRUE(f.Picture.Update(f.View, {0, 0, 0, 255}, 16384));
  // The points left out, with the same cells and colours.
  f.View.PositiveOnly = true;
  EXPECT_TRUE(f.Picture.Update(f.View, {0, 0, 0, 255}, 16384));
  EXPECT_FALSE(f.Picture.Update(f.View, {0, 0, 0, 255}, 16384));
}

TEST(MapContours, AreTracedAgainOnlyWhenTheValuesOrTheLevelsChange) {
  const PlotTestGrid grid(0, 3, 4, 0, 3, 4, [](int ix, int iy) { return float(ix + iy); });
  PlotView view = grid.View();
  view.ZMin = 0;
  view.ZMax = 6;
  MapContours contours;
  EXPECT_TRUE(contours.Update(view, {}, {3, {}}));
  // The count is a wish: three levels are asked over 0..6 and two round ones come back, with the
  // ends 0 and 6 not listed.
  EXPECT_EQ(contours.Levels(), (std::vector<double>{2, 4}));
  ASSERT_EQ(contours.Segments().size(), 2u);
  EXPECT_FALSE(contours.Segments()[0].empty());
  EXPECT_FALSE(contours.Update(view, {}, {3, {}}));
  // An explicit list with a count of 0 is taken as given instead of being chosen from the range.
  EXPECT_TRUE(contours.Update(view, {}, {0, {1.5}}));
  EXPECT_EQ(contours.Levels(), (std::vector<double>{1.5}));
  view.CellsRevision += 1;
  EXPECT_TRUE(contours.Update(view, {}, {0, {1.5}}));
  view.PositiveOnly = true; // the points left out
  EXPECT_TRUE(contours.Update(view, {}, {0, {1.5}}));
  EXPECT_FALSE(contours.Update(view, {}, {0, {1.5}}));
  view.PositiveOnly = false;
  // The level stays at 1.5, but the lines now follow the squares, whose largest is 6 * 6 = 36.
  view.ShowPsi2 = true;
  view.ZMax = 36;
  EXPECT_TRUE(contours.Update(view, {}, {0, {1.5}}));
  view.ScaleFactor = 0; // all values zero: no range, no lines
  EXPECT_TRUE(contours.Update(view, {}, {0, {1.5}}));
  EXPECT_TRUE(contours.Levels().empty());
}

TEST(MapContours, FollowAnActiveMappingAndItsDecades) {
  // The added 0.001 keeps every value positive, as a decade scale needs, and makes the smallest
  // one equal to the mapping's Lo.
  const PlotTestGrid grid(0, 3, 4, 0, 3, 4, [](int ix, int iy) { return float(ix + iy) + 0.001f; });
  PlotView view = grid.View();
  ColorMapping mapping;
  mapping.Active = true;
  mapping.Lo = 1e-3;
  mapping.Hi = 10;
  MapContours contours;
  contours.Update(view, mapping, {2, {}});
  // Two levels asked across the mapping's 0.001..10: one or three are as near; the fewer.
  EXPECT_EQ(contours.Levels(), (std::vector<double>{5}));
  mapping.Log = true;
  contours.Update(view, mapping, {5, {}});
  // On a decade scale the levels are the powers of ten strictly between 0.001 and 10. There are
  // three of them, although five were asked for.
  EXPECT_EQ(contours.Levels(), (std::vector<double>{1e-2, 1e-1, 1}));
  contours.Update(view, mapping, {0, {0.5}});
  // A listed level is kept even when it is no power of ten.
  EXPECT_EQ(contours.Levels(), (std::vector<double>{0.5}));
}

} // namespace
