// The map's real pixels: every pixel inside the frame has exactly its cell's
// palette bytes (lighting left on before the draw changes nothing), missing cells
// the background's, at two window shapes, in one texture and in tiles.
#include "map/MapRenderer.h"

#include "render/GlEngine.h"
#include "tests/plot/PlotTestGrid.h"
#include "tests/support/GlTestContext.h"

#include <GL/gl.h>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

TextFont NoFont() {
  TextFont font; // no glyph lists: the texts draw nothing, their room is kept
  font.Advance.fill(8);
  font.Ascent = 12;
  font.Descent = 4;
  return font;
}

struct FrameCase {
  int Width, Height;
  std::int64_t MaxTexture;
};

class MapFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(MapFrame, EveryPixelHasItsCellsBytes) {
  const FrameCase c = GetParam();
  GlTestContext gl;
  PSIVIEW_GL_CONTEXT_OR_SKIP(gl, c.Width, c.Height);
  PlotTestGrid grid(-3, 3, 7, 0, 2, 5, [](int ix, int iy) { return float(ix * iy); });
  for (int ix = 0; ix < 7; ++ix)
    for (int iy = 0; iy < 5; ++iy)
      grid.Cells[ix][iy].Color = {static_cast<std::uint8_t>(30 * ix + 7),
                                  static_cast<std::uint8_t>(50 * iy + 3),
                                  static_cast<std::uint8_t>(255 - 11 * ix * iy)};
  grid.Cells[2][3].Value = std::numeric_limits<float>::quiet_NaN();
  PlotView view = grid.View();
  view.PaletteKind = PaletteKinds::Uniform;
  const TexelRgba background{12, 34, 56, 255};
  MapPicture picture;
  picture.Update(view, background, c.MaxTexture);
  const TextFont font = NoFont();
  MapDrawing map;
  map.View = &view;
  map.Picture = &picture;
  map.Font = &font;
  map.Width = c.Width;
  map.Height = c.Height;
  map.Background = background;
  map.Labels.Bar = false;
  map.Frame = FitFrame(picture.Lattice().Extent(), c.Width, c.Height, RoomFor(font, map.Labels));
  map.Camera = FitCamera(picture.Lattice().Extent(), map.Frame);
  std::vector<std::unique_ptr<render::GlEngine>> tiles;
  std::vector<render::Engine *> tileEngines;
  for (std::size_t k = 0; k < picture.Tiles().size(); ++k) {
    tiles.push_back(std::make_unique<render::GlEngine>());
    tileEngines.push_back(tiles.back().get());
  }
  glEnable(GL_LIGHTING); // as the 3-D plot leaves it
  {
    render::GlEngine engine;
    DrawMap(engine, map, tileEngines);
    tiles.clear(); // their textures, with the context still current
  }
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  const std::vector<std::uint8_t> pixels = gl.ReadPixels();
  const PixelRect &f = map.Frame;
  const double cellW = (f.X1 - f.X0) / 7, cellH = (f.Y1 - f.Y0) / 5;
  int checked = 0;
  for (int y = static_cast<int>(f.Y0) + 1; y < f.Y1 - 1; ++y)
    for (int x = static_cast<int>(f.X0) + 1; x < f.X1 - 1; ++x) {
      const double u = (x + 0.5 - f.X0) / cellW, v = (y + 0.5 - f.Y0) / cellH;
      // Pixels whose centre lies within a hair of a cell edge may go either way.
      if (std::fabs(u - std::round(u)) < 0.02 || std::fabs(v - std::round(v)) < 0.02)
        continue;
      const int ix = static_cast<int>(u), iy = static_cast<int>(v);
      const Rgba p = PixelAt(pixels, c.Width, x, y);
      const ColorRGB want = ix == 2 && iy == 3 ? ColorRGB{12, 34, 56} : grid.Cells[ix][iy].Color;
      ASSERT_EQ((ColorRGB{p.R, p.G, p.B}), want) << x << "," << y << " cell " << ix << "," << iy;
      ++checked;
    }
  EXPECT_GT(checked, 1000);
  // Outside the frame the background, away from the axes' ticks and lines.
  const Rgba corner = PixelAt(pixels, c.Width, c.Width - 2, 1);
  EXPECT_EQ((ColorRGB{corner.R, corner.G, corner.B}), (ColorRGB{12, 34, 56}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapFrame,
                         testing::Values(FrameCase{320, 240, 16384}, FrameCase{200, 330, 16384},
                                         FrameCase{320, 240, 3}));

} // namespace
