#pragma once
// Draws one frame of the map through the drawing seam: the texels' tiles over
// their cells (unlit, so the palette's bytes reach the screen unchanged), the
// contour lines, the background over everything outside the frame, and the
// furniture: frame, axes with numbers and names, colour bar with its ticks and
// name, the contour levels marked on it, the title. Plain C++ on
// render::Engine.
#include "map/MapContours.h"
#include "map/MapFurniture.h"
#include "map/MapPicture.h"
#include "render/Engine.h"

#include <span>
#include <string>

namespace psiview {

struct MapDrawing {
  const PlotView *View = nullptr;
  const MapPicture *Picture = nullptr;
  const MapContours *Contours = nullptr; // null: no contour lines
  MapCamera Camera;
  PixelRect Frame;
  int Width = 0, Height = 0; // the window, in pixels
  const TextFont *Font = nullptr;
  MapLabels Labels;
  ColorMapping Colors; // the cells' colouring, for the bar
  TexelRgba Background{0, 0, 0, 255};
  bool Smooth = false;
  std::string Readout; // the cell under the pointer, lower left; empty: none
};

// The colour of texts and lines over the background: white on dark, black on
// light.
TexelRgba InkFor(TexelRgba background);

// Draws in window pixels (its own orthographic transform), leaving the engine's
// state and transform as it found them. Tile k's image goes through tileEngines[k]
// where one is given (a backend that keeps one uploaded image then keeps each).
void DrawMap(render::Engine &engine, const MapDrawing &map,
             std::span<render::Engine *const> tileEngines = {});

// The contour lines over the 3-D surface, at the heights of their levels
// (lifted a little, so the surface does not hide them), in the plot's scene
// coordinates.
void DrawSurfaceContours(render::Engine &engine, const PlotView &view, const MapContours &contours);

} // namespace psiview
