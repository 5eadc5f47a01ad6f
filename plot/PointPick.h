#pragma once
// The grid point drawn nearest under the pointer, found from a small patch of the
// depth buffer around it and the lattice's geometry: each scene point seen in the
// patch names its nearest lattice point, whose own place on the screen decides.
// The cost depends on the patch, not on the grid's size. Plain C++.
#include "plot/PlotView.h"
#include "plot/SceneTransform.h"

#include <cstdint>
#include <vector>

namespace psiview {

// Depth-buffer values of a square of window pixels, rows bottom-up; 1 = nothing drawn.
struct DepthPatch {
  int X0 = 0, Y0 = 0, Width = 0, Height = 0;
  std::vector<float> Depth;
};

struct GridPick {
  bool Found = false;
  std::int64_t Ix = 0, Iy = 0;
  double X = 0, Y = 0; // grid coordinates
  double Value = 0;    // the displayed quantity (Psi or |Psi|^2)
};

// The lattice point of the plot whose drawn place lies nearest to (px, py) (window
// pixels, y up) and within radius pixels; none when no drawn point is that near.
GridPick PickGridPoint(const PlotView &view, const SceneTransform &transform,
                       const DepthPatch &patch, double px, double py, double radius);

} // namespace psiview
