#pragma once
// The white frame box around the display window: the base rectangle at height 0
// and the walls at x = x0 and y = y1, as three closed strips of five vertices.
#include "glview/Glwektory.h"
#include "plot/PlotView.h"

#include <array>

namespace psiview {

struct FrameBox {
  float ZLo = 0, ZHi = 0; // the walls' extent, always including height 0
  std::array<std::array<Vec3, 5>, 3> Strips;
};

// From the effective range (not the outermost lattice points) and ZMin, ZMax.
FrameBox MakeFrameBox(const PlotView &view);

} // namespace psiview
