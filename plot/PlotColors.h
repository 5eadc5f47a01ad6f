#pragma once
// The colours of what the plot draws besides its cells: the frame box, the axes,
// the colour bar's ticks and every text with its backing. A theme hands its own;
// the defaults are those of the dark background.
#include "grid/GridCell.h"

#include <cstdint>

namespace psiview {

struct PlotColors {
  ColorRGB Frame{255, 255, 255};
  ColorRGB Axes{255, 255, 255};
  ColorRGB Ticks{255, 255, 255}; // the colour bar's
  ColorRGB Text{255, 255, 255};
  ColorRGB Backing{0, 0, 0};       // behind each text
  std::uint8_t BackingAlpha = 166; // the picture shows faintly through it
};

} // namespace psiview
