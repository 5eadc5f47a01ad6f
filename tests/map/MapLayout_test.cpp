// The map's place in the window: equal aspect at every window shape, the room for
// the furniture kept free, every cell where its coordinates say, and pan and zoom
// that keep the point under the pointer.
#include "map/MapController.h"
#include "map/MapLayout.h"

#include "tests/plot/PlotTestGrid.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Shape {
  int Width, Height;
};

class FrameAtShape : public testing::TestWithParam<Shape> {};

TEST_P(FrameAtShape, KeepsEqualAspectInsideTheRoomAndTouchesOneSide) {
  const Shape s = GetParam();
  const MapRoom room{60, 110, 40, 25, 8};
  // A square, a wide and a tall extent, so that across the window shapes sometimes the width and
  // sometimes the height limits the frame.
  for (const DataRect extent :
       {DataRect{-1, -1, 1, 1}, DataRect{0, 0, 10, 2}, DataRect{5, -30, 6, 30}}) {
    const PixelRect f = FitFrame(extent, s.Width, s.Height, room);
    // Pixels per data unit on each axis. The tolerance is relative because the scale differs
    // widely between the cases.
    const double sx = (f.X1 - f.X0) / extent.Width(), sy = (f.Y1 - f.Y0) / extent.Height();
    EXPECT_NEAR(sx, sy, 1e-9 * sx) << s.Width << "x" << s.Height;
    EXPECT_GE(f.X0, room.Left + room.Margin - 1e-9);
    EXPECT_LE(f.X1, s.Width - room.Right - room.Margin + 1e-9);
    EXPECT_GE(f.Y0, room.Bottom + room.Margin - 1e-9);
    EXPECT_LE(f.Y1, s.Height - room.Top - room.Margin + 1e-9);
    // What the furniture and the margins leave. An extent of 10 x 2 fills the width where this
    // space is narrower than 5:1, and the height where it is wider.
    const double freeW = s.Width - room.Left - room.Right - 2 * room.Margin;
    const double freeH = s.Height - room.Bottom - room.Top - 2 * room.Margin;
    // As large as it can be: it fills the free space on one axis.
    EXPECT_TRUE(std::fabs(f.X1 - f.X0 - freeW) < 1e-9 || std::fabs(f.Y1 - f.Y0 - freeH) < 1e-9);
    // Centred in it.
    EXPECT_NEAR(f.CentreX(), room.Left + room.Margin + freeW / 2, 1e-9);
    EXPECT_NEAR((f.Y0 + f.Y1) / 2, room.Bottom + room.Margin + freeH / 2, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FrameAtShape,
                         testing::Values(Shape{673, 470}, Shape{470, 673}, Shape{1920, 300},
                                         Shape{300, 1080}, Shape{500, 500}));

TEST(FitFrame, IsEmptyWhenNoRoomIsLeft) {
  // The room asked for at the sides, 60 + 50, exceeds the window's 100 pixels; the frame must
  // collapse to zero width rather than turn inside out.
  const PixelRect f = FitFrame({0, 0, 1, 1}, 100, 100, {60, 50, 0, 0, 0});
  EXPECT_EQ(f.X1 - f.X0, 0);
  // An extent without width gives no scale to fit by, and the result is again an empty frame.
  const PixelRect g = FitFrame({0, 0, 0, 1}, 100, 100, {});
  EXPECT_EQ(g.X1 - g.X0, 0);
}

TEST(MapCamera, PutsEveryCellWhereItsCoordinatesSay) {
  // 7 x 4 points, x -3..3 (dx 1), y 0..1.5 (dy 0.5): cells 1 x 0.5 units.
  const PlotTestGrid grid(-3, 3, 7, 0, 1.5, 4);
  const PlotView view = grid.View();
  const MapLattice lattice(view);
  for (const Shape s : {Shape{673, 470}, Shape{300, 900}, Shape{1500, 200}}) {
    const PixelRect frame = FitFrame(lattice.Extent(), s.Width, s.Height, {50, 90, 30, 20, 5});
    const MapCamera camera = FitCamera(lattice.Extent(), frame);
    // The frame spans the whole extent, 7 cells by 4, so the cell size in pixels follows from the
    // frame alone. A point's pixel is then the middle of its cell, hence the i + 0.5 and j + 0.5
    // below.
    const double cellW = (frame.X1 - frame.X0) / 7, cellH = (frame.Y1 - frame.Y0) / 4;
    EXPECT_NEAR(cellW, 2 * cellH, 1e-9); // equal aspect: a cell twice as wide as high
    for (int i = 0; i < 7; ++i)
      EXPECT_NEAR(camera.PixelX(frame, -3 + i), frame.X0 + (i + 0.5) * cellW, 1e-9);
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(camera.PixelY(frame, 0.5 * j), frame.Y0 + (j + 0.5) * cellH, 1e-9);
    // The way back from pixels to data: a fitted camera shows just the extent, half a cell past
    // the outer points, as in -3 - 0.5 and 1.5 + 0.25.
    const DataRect seen = camera.Visible(frame);
    EXPECT_NEAR(seen.X0, -3.5, 1e-9);
    EXPECT_NEAR(seen.X1, 3.5, 1e-9);
    EXPECT_NEAR(seen.Y0, -0.25, 1e-9);
    EXPECT_NEAR(seen.Y1, 1.75, 1e-9);
  }
}

TEST(MapCamera, ZoomKeepsThePointUnderThePointer) {
  const PixelRect frame{100, 50, 500, 350};
  // 4 x 3 units in 400 x 300 pixels fit without slack on either axis, at 100 pixels per unit.
  MapCamera camera = FitCamera({0, 0, 4, 3}, frame);
  const double fit = camera.Scale;
  for (const auto &[px, py, factor] :
       {std::tuple{120.0, 300.0, 1.25}, {499.0, 51.0, 0.8}, {300.0, 200.0, 3.0}}) {
    // The data point under the pointer has to be read before the zoom changes the camera. The
    // camera carries over from case to case, ending at 1.25 * 0.8 * 3 = 3 times the fitted scale,
    // well inside the limits.
    const double x = camera.DataX(frame, px), y = camera.DataY(frame, py);
    const double before = camera.Scale;
    ZoomAbout(camera, frame, px, py, factor, fit * 1e-2, fit * 1e6);
    EXPECT_NEAR(camera.Scale, before * factor, 1e-12 * before);
    EXPECT_NEAR(camera.PixelX(frame, x), px, 1e-9);
    EXPECT_NEAR(camera.PixelY(frame, y), py, 1e-9);
  }
  // Doubling 200 times would pass the upper limit many times over, so the scale must stop there.
  // The halvings below then need about 27 steps to cross the factor of 1e8 between the limits, and
  // the rest press against the lower one.
  for (int k = 0; k < 200; ++k)
    ZoomAbout(camera, frame, 200, 200, 2, fit * 1e-2, fit * 1e6);
  EXPECT_NEAR(camera.Scale, fit * 1e6, fit);
  for (int k = 0; k < 400; ++k)
    ZoomAbout(camera, frame, 200, 200, 0.5, fit * 1e-2, fit * 1e6);
  EXPECT_NEAR(camera.Scale, fit * 1e-2, fit * 1e-9);
}

TEST(MapCamera, ZoomStopsAtTwoCellsAcrossTheShorterSide) {
  const PlotTestGrid grid(0, 9, 10, 0, 3, 4);
  const MapLattice lattice(grid.View());
  const PixelRect frame = FitFrame(lattice.Extent(), 800, 400, {});
  const MapCamera fit = FitCamera(lattice.Extent(), frame);
  MapCamera camera = fit;
  // The frame is 10 cells by 4, so its height is the shorter side. Going from 4 cells to 2 is a
  // factor of 2, which the second step of 1.5 would already pass (2.25); the remaining steps must
  // leave the scale alone.
  for (int k = 0; k < 50; ++k)
    ZoomAbout(camera, frame, 300, 200, 1.5, MinMapScale(fit.Scale),
              MaxMapScale(fit.Scale, lattice));
  const DataRect seen = camera.Visible(frame);
  EXPECT_NEAR(std::min(seen.Width(), seen.Height()), 2.0, 1e-9);
}

TEST(MapCamera, PanMovesTheMapWithThePointer) {
  const PixelRect frame{0, 0, 400, 300};
  MapCamera camera = FitCamera({-2, -1.5, 2, 1.5}, frame);
  const double x0 = camera.PixelX(frame, 1), y0 = camera.PixelY(frame, -1);
  // Pixel y counts upwards here, so -12 moves the map down. The shift is in pixels and does not
  // depend on the scale.
  PanBy(camera, 37, -12);
  EXPECT_NEAR(camera.PixelX(frame, 1), x0 + 37, 1e-9);
  EXPECT_NEAR(camera.PixelY(frame, -1), y0 - 12, 1e-9);
}

TEST(PointerPixel, IsTheCentreOfThePixelCountedFromTheBottom) {
  double px = 0, py = 0;
  // Window rows count from the top, map pixels from the bottom: row 0 of 480 becomes 480 - 0 -
  // 0.5, and row 479 becomes 0.5.
  PointerPixel(0, 0, 480, px, py);
  EXPECT_EQ(px, 0.5);
  EXPECT_EQ(py, 479.5);
  PointerPixel(10, 479, 480, px, py);
  EXPECT_EQ(px, 10.5);
  EXPECT_EQ(py, 0.5);
}

} // namespace

namespace {

TEST(MapController, DragWheelAndHomeMoveTheMapAsThePointerSays) {
  const PlotTestGrid grid(0, 9, 10, 0, 4, 5);
  const MapLattice lattice(grid.View());
  MapController map;
  map.Layout(lattice, {40, 80, 30, 20, 5}, 673, 470);
  const MapCamera fitted = map.Camera();
  const PixelRect frame = map.Frame();
  // A drag of (25, -10) pixels moves the point under the pointer with it.
  const double x = fitted.DataX(frame, 300), y = fitted.DataY(frame, 200);
  // The moves add up from the press: (10, -5) and then (15, -5) make the (25, -10) checked below.
  map.Press(300, 200);
  map.Move(310, 195);
  map.Move(325, 190);
  map.Release();
  map.Move(400, 100); // no button: nothing moves
  EXPECT_NEAR(map.Camera().PixelX(frame, x), 325, 1e-9);
  EXPECT_NEAR(map.Camera().PixelY(frame, y), 190, 1e-9);
  EXPECT_TRUE(map.Moved());
  // Two wheel steps in about (100, 100): that point stays.
  const double wx = map.Camera().DataX(frame, 100), wy = map.Camera().DataY(frame, 100);
  // Each wheel step is a factor of 1.25, so two give 1.25 * 1.25 = 1.5625.
  map.Wheel(100, 100, 2);
  EXPECT_NEAR(map.Camera().Scale, fitted.Scale * 1.5625, 1e-9 * fitted.Scale);
  EXPECT_NEAR(map.Camera().PixelX(frame, wx), 100, 1e-9);
  EXPECT_NEAR(map.Camera().PixelY(frame, wy), 100, 1e-9);
  // A resize keeps the moved view; a new lattice or Home fits again.
  map.Layout(lattice, {40, 80, 30, 20, 5}, 673, 470);
  EXPECT_NEAR(map.Camera().Scale, fitted.Scale * 1.5625, 1e-9 * fitted.Scale);
  // Fitting starts afresh from the same lattice and frame instead of undoing the moves, so the
  // scale and centre can be compared exactly.
  map.Fit();
  EXPECT_EQ(map.Camera().Scale, fitted.Scale);
  EXPECT_EQ(map.Camera().CenterX, fitted.CenterX);
  EXPECT_FALSE(map.Moved());
  // This marks the view as moved again; without it the check after the new lattice would pass even
  // if Layout had not fitted.
  map.Wheel(100, 100, -1);
  const PlotTestGrid other(0, 5, 6, 0, 4, 5);
  map.Layout(MapLattice(other.View()), {40, 80, 30, 20, 5}, 673, 470);
  EXPECT_FALSE(map.Moved());
  // The new extent runs from -0.5 to 5.5, whose middle is 2.5.
  EXPECT_DOUBLE_EQ(map.Camera().CenterX, 2.5);
}

} // namespace
