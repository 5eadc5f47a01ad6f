#pragma once
// The grid point under the pointer, found from a small patch of the depth buffer
// around it and the lattice's geometry: the drawn pixel nearest the pointer names
// the scene point seen there; on the surface the quad holding it gives its nearest
// corner, for points, lines and impulses the one whose point or segment passes
// nearest the pointer. The cost depends on the patch, not on the grid's size.
// Plain C++.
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

// The lattice point read out for the pointer at (px, py) (window pixels, y up),
// looking at drawn pixels within radius; none when no plot is drawn that near.
GridPick PickGridPoint(const PlotView &view, const SceneTransform &transform,
                       const DepthPatch &patch, double px, double py, double radius);

} // namespace psiview
