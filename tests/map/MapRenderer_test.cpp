// The map's frame as the recording backend keeps it: the tiles over exactly
// their cells with the cells' colours as texels, unlit; the contours where the
// segments are; the background over all outside the frame; the furniture's
// texts.
#include "map/MapRenderer.h"

#include "plot/PhaseBar.h"
#include "plot/PhaseColors.h"
#include "render/RecordingEngine.h"
#include "tests/plot/PlotTestGrid.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace {

// A recording engine for a window of the map's size.
render::RecordingEngine EngineFor(const MapDrawing &map) {
  render::Matrices start;
  start.Viewport = {0, 0, map.Width, map.Height};
  return render::RecordingEngine(start);
}

TextFont FixedFont() {
  TextFont font;
  font.PixelSize = 14;
  font.Advance.fill(8);
  font.Ascent = 12;
  font.Descent = 4;
  return font;
}

struct MapFixture {
  PlotTestGrid Grid{-2, 2, 5, 0, 1.5, 4, [](int ix, int iy) { return float(ix + iy); }};
  PlotView View;
  MapPicture Picture;
  MapContours Contours;
  TextFont Font = FixedFont();
  MapDrawing Map;

  MapFixture(int width, int height, std::int64_t maxTexture = 16384) {
    Grid.Cells[3][2].Value = std::numeric_limits<float>::quiet_NaN();
    View = Grid.View();
    View.ScaleFactor = 1;
    View.ZMin = 0;
    View.ZMax = 7;
    View.PaletteKind = 4;
    Picture.Update(View, {10, 20, 30, 255}, maxTexture);
    Map.View = &View;
    Map.Picture = &Picture;
    Map.Font = &Font;
    Map.Width = width;
    Map.Height = height;
    Map.Background = {10, 20, 30, 255};
    Map.Labels.Title = "psi.dat";
    Map.Labels.BarName = "Psi";
    Map.Frame = FitFrame(Picture.Lattice().Extent(), width, height, RoomFor(Font, Map.Labels));
    Map.Camera = FitCamera(Picture.Lattice().Extent(), Map.Frame);
  }
};

TEST(DrawMap, TheImageCoversTheFrameWithTheCellsColoursUnlit) {
  for (const auto &[w, h] : {std::pair{673, 470}, {300, 700}, {1200, 260}}) {
    MapFixture f(w, h);
    render::RecordingEngine engine = EngineFor(f.Map);
    DrawMap(engine, f.Map);
    EXPECT_TRUE(engine.Faults().empty());
    const auto images = engine.Images();
    ASSERT_EQ(images.size(), 1u);
    const render::Drawn &image = *images[0];
    EXPECT_FALSE(image.State.Lighting);
    EXPECT_FALSE(image.Smooth);
    // Its corners are the frame's: the cells' outer edges, each cell as wide as
    // high in data units as in pixels.
    const render::WindowPosition a = image.Window(0), c = image.Window(2);
    EXPECT_NEAR(a.X, f.Map.Frame.X0, 1e-6);
    EXPECT_NEAR(a.Y, f.Map.Frame.Y0, 1e-6);
    EXPECT_NEAR(c.X, f.Map.Frame.X1, 1e-6);
    EXPECT_NEAR(c.Y, f.Map.Frame.Y1, 1e-6);
    EXPECT_NEAR((c.X - a.X) / 5, (c.Y - a.Y) / 4 / 0.5, 1e-6);
    ASSERT_EQ(image.ImageWidth, 5);
    ASSERT_EQ(image.ImageHeight, 4);
    for (int iy = 0; iy < 4; ++iy)
      for (int ix = 0; ix < 5; ++ix) {
        const std::uint8_t *p = image.Pixels.data() + static_cast<std::ptrdiff_t>(iy * 5 + ix) * 4;
        const ColorRGB want =
            ix == 3 && iy == 2 ? ColorRGB{10, 20, 30} : PlotTestGrid::CellColor(ix, iy);
        EXPECT_EQ((ColorRGB{p[0], p[1], p[2]}), want) << ix << " " << iy;
        EXPECT_EQ(p[3], 255);
      }
  }
}

TEST(DrawMap, TilesSplitTheImageAlongTheCellEdges) {
  MapFixture f(673, 470, 3);
  render::RecordingEngine engine = EngineFor(f.Map);
  DrawMap(engine, f.Map);
  const auto images = engine.Images();
  ASSERT_EQ(images.size(), 4u); // 5 columns in 3 + 2, 4 rows in 2 + 2
  const double cellW = (f.Map.Frame.X1 - f.Map.Frame.X0) / 5;
  const double cellH = (f.Map.Frame.Y1 - f.Map.Frame.Y0) / 4;
  for (std::size_t k = 0; k < images.size(); ++k) {
    const MapTile &t = f.Picture.Tiles()[k].Place;
    EXPECT_NEAR(images[k]->Window(0).X, f.Map.Frame.X0 + t.I0 * cellW, 1e-6);
    EXPECT_NEAR(images[k]->Window(0).Y, f.Map.Frame.Y0 + t.J0 * cellH, 1e-6);
    EXPECT_NEAR(images[k]->Window(2).X, f.Map.Frame.X0 + (t.I0 + t.W) * cellW, 1e-6);
    EXPECT_NEAR(images[k]->Window(2).Y, f.Map.Frame.Y0 + (t.J0 + t.H) * cellH, 1e-6);
    const std::uint8_t *p = images[k]->Pixels.data();
    const ColorRGB first = t.I0 == 3 && t.J0 == 2 ? ColorRGB{10, 20, 30}
                                                  : PlotTestGrid::CellColor(static_cast<int>(t.I0),
                                                                            static_cast<int>(t.J0));
    EXPECT_EQ((ColorRGB{p[0], p[1], p[2]}), first);
  }
}

TEST(DrawMap, ContoursLieWhereTheirSegmentsAreAndTheOutsideIsBackground) {
  MapFixture f(673, 470);
  f.Contours.Update(f.View, {}, {0, {2.5}});
  f.Map.Contours = &f.Contours;
  render::RecordingEngine engine = EngineFor(f.Map);
  DrawMap(engine, f.Map);
  const auto &segments = f.Contours.Segments()[0];
  ASSERT_FALSE(segments.empty());
  // The first lines drawn are the contour's, black.
  const auto lines = engine.Primitives(render::Primitive::Lines);
  ASSERT_FALSE(lines.empty());
  const render::Drawn &drawn = *lines[0];
  ASSERT_EQ(drawn.Vertices.size(), 2 * segments.size());
  for (std::size_t k = 0; k < segments.size(); ++k) {
    EXPECT_NEAR(drawn.Window(2 * k).X, f.Map.Camera.PixelX(f.Map.Frame, segments[k].X0), 1e-6);
    EXPECT_NEAR(drawn.Window(2 * k + 1).Y, f.Map.Camera.PixelY(f.Map.Frame, segments[k].Y1), 1e-6);
    EXPECT_EQ(drawn.Vertices[2 * k].R, 0);
  }
  // The background under it all, and four quads of it around the frame.
  int masks = 0;
  for (const render::Drawn *q : engine.Primitives(render::Primitive::Quads)) {
    const render::RecordedVertex &v = q->Vertices[0];
    if (q->Vertices.size() == 4 && v.R == 10 / 255.0f && v.G == 20 / 255.0f && v.B == 30 / 255.0f)
      ++masks;
  }
  EXPECT_EQ(masks, 5);
  // The level is listed at the colour bar.
  const auto texts = engine.Texts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                          [](const render::Drawn *t) { return t->Text == "2.5"; }));
}

TEST(DrawMap, FurnitureNamesTheAxesTheQuantityAndTheFile) {
  MapFixture f(673, 470);
  render::RecordingEngine engine = EngineFor(f.Map);
  DrawMap(engine, f.Map);
  std::vector<std::string> texts;
  for (const render::Drawn *t : engine.Texts())
    texts.push_back(t->Text);
  for (const char *want : {"psi.dat", "Psi", "x", "y", "-2", "0", "2"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
  // Every text inside the window.
  for (const render::Drawn *t : engine.Texts()) {
    const render::WindowPosition p = t->Window();
    EXPECT_GE(p.X, 0) << t->Text;
    EXPECT_LE(p.X + 8.0 * t->Text.size(), 673) << t->Text;
    EXPECT_GE(p.Y, 0) << t->Text;
    EXPECT_LE(p.Y + 12, 470) << t->Text;
  }
  // The tick "0" of the x axis under x = 0.
  const double x0 = f.Map.Camera.PixelX(f.Map.Frame, 0);
  const std::vector<const render::Drawn *> drawn = engine.Texts(); // one copy to walk
  EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const render::Drawn *t) {
    return t->Text == "0" && std::fabs(t->Window().X + 4 - x0) <= 1;
  }));
}

// Coloured by the phase, the map's bar is the hue wheel from -pi at its foot to pi
// at its head, with the five phase ticks and the name "arg Psi"; the value's round
// ticks and the contour levels are gone from it.
TEST(DrawMap, PhaseColouringMakesTheBarThePhaseWheel) {
  for (const auto &[w, h] : {std::pair{673, 470}, {400, 900}}) {
    MapFixture f(w, h);
    f.View.Complex = true;
    f.View.PhaseColour = true;
    f.Contours.Update(f.View, {}, {0, {2.5}});
    f.Map.Contours = &f.Contours;
    render::RecordingEngine engine = EngineFor(f.Map);
    DrawMap(engine, f.Map);
    EXPECT_TRUE(engine.Faults().empty());
    const PixelRect strip = BarStrip(f.Map.Frame, f.Font);
    // Each band of the strip in the wheel's colour at its middle's phase.
    int bands = 0;
    for (const render::Drawn *q : engine.Primitives(render::Primitive::Quads))
      for (std::size_t k = 0; k + 3 < q->Vertices.size(); k += 4) {
        const render::WindowPosition a = q->Window(k), c = q->Window(k + 2);
        if (std::fabs(a.X - strip.X0) > 1e-6 || std::fabs(c.X - strip.X1) > 1e-6)
          continue;
        const double t = ((a.Y + c.Y) * 0.5 - strip.Y0) / (strip.Y1 - strip.Y0);
        const ColorRGB want = PhaseWheelColor(-std::numbers::pi + 2 * std::numbers::pi * t);
        const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
        EXPECT_EQ(byte(q->Vertices[k].R), want.R) << t;
        EXPECT_EQ(byte(q->Vertices[k].G), want.G) << t;
        EXPECT_EQ(byte(q->Vertices[k].B), want.B) << t;
        ++bands;
      }
    EXPECT_EQ(bands, static_cast<int>(strip.Y1 - strip.Y0));
    // The five tick texts beside the strip, from the foot up, each at its tick.
    std::vector<const render::Drawn *> ticks;
    for (const render::Drawn *t : engine.Texts())
      if (t->Window().X > strip.X1 && t->Window().Y < strip.Y1)
        ticks.push_back(t);
    std::sort(ticks.begin(), ticks.end(), [](const render::Drawn *a, const render::Drawn *b) {
      return a->Window().Y < b->Window().Y;
    });
    ASSERT_EQ(ticks.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(ticks[i]->Text, kPhaseTickTexts[i]);
      const double row = strip.Y0 + (strip.Y1 - strip.Y0) * static_cast<double>(i) / 4;
      EXPECT_NEAR(ticks[i]->Window().Y + f.Font.Ascent * 0.5, row, 1.0) << i;
    }
    std::vector<std::string> texts;
    for (const render::Drawn *t : engine.Texts())
      texts.push_back(t->Text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "arg Psi"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Psi"), texts.end());
    // No contour level across the strip.
    for (const render::Drawn *l : engine.Primitives(render::Primitive::Lines))
      for (std::size_t k = 0; k + 1 < l->Vertices.size(); k += 2) {
        const render::WindowPosition a = l->Window(k), b = l->Window(k + 1);
        EXPECT_FALSE(std::fabs(a.X - strip.X0) < 1e-6 && std::fabs(b.X - strip.X1) < 1e-6) << a.Y;
      }
  }
}

TEST(DrawSurfaceContours, LiftsEachLevelToItsHeightInSceneCoordinates) {
  MapFixture f(673, 470);
  f.View.ScaleFactor = 2;
  f.View.ZMax = 14;
  f.View.Range.XMid = 0.5;
  f.View.Range.YMid = 0.25;
  f.Contours.Update(f.View, {}, {0, {1.5, 3.5}});
  render::RecordingEngine engine = EngineFor(f.Map);
  DrawSurfaceContours(engine, f.View, f.Contours);
  const auto lines = engine.Primitives(render::Primitive::Lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0]->Vertices[0].Z, 3.0, 0.1);
  EXPECT_GT(lines[0]->Vertices[0].Z, 3.0);
  EXPECT_NEAR(lines[1]->Vertices[0].Z, 7.0, 0.1);
  EXPECT_FALSE(lines[0]->State.Lighting);
  const ContourSegment &s = f.Contours.Segments()[0][0];
  EXPECT_DOUBLE_EQ(lines[0]->Vertices[0].X, s.X0 - 0.5);
  EXPECT_DOUBLE_EQ(lines[0]->Vertices[0].Y, s.Y0 - 0.25);
}

} // namespace
