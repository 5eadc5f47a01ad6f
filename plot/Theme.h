#pragma once
// The look around the plot's cells: the background, whether the room backdrop and the
// fog are drawn, and the colours of the frame box, axes, ticks and texts. The dark
// theme is the default look; the light one is for print (white background, black
// lines and texts). The 3-D plot, the map and the cuts read the same struct.
#include "grid/GridCell.h"
#include "plot/PlotColors.h"

namespace psiview {

struct Theme {
  ColorRGB Background{0, 0, 0};
  bool Room = true; // the room backdrop may be drawn (a light theme keeps it off)
  bool Fog = true;  // fog may be on (a light theme keeps it off)
  PlotColors Colors;
};

// The default look: black background, white lines and texts on dark backings.
constexpr Theme DarkTheme() {
  return {};
}

// White background, black frame, axes, ticks and texts on white backings, no room or fog.
constexpr Theme LightTheme() {
  Theme t;
  t.Background = {255, 255, 255};
  t.Room = false;
  t.Fog = false;
  t.Colors.Frame = t.Colors.Axes = t.Colors.Ticks = t.Colors.Text = {0, 0, 0};
  t.Colors.Backing = {255, 255, 255};
  return t;
}

constexpr Theme ThemeFor(bool light) {
  return light ? LightTheme() : DarkTheme();
}

} // namespace psiview
