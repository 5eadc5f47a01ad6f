#pragma once
// One vertex pair of a surface strip: the lattice point (ix, iy) and the one a
// step up in y, sharing the normal of the triangle towards the neighbours in x
// and y. Both drawing paths build their pairs here.
#include "glview/Glwektory.h"
#include "grid/CellArray.h"
#include "plot/PlotLattice.h"

#include <cstdint>

namespace psiview {

struct SurfacePair {
  Vec3 Normal;
  Vec3 Low;  // (ix, iy)
  Vec3 High; // (ix, iy + step)
  ColorRGB LowColor;
  ColorRGB HighColor;
};

// Expects ix + step and iy + step inside the array (SurfaceColumns/SurfaceRows).
// When the neighbour in x has no value, the normal leans on the one on the other
// side instead. A normal with no direction (collinear or non-finite points) is the
// zero vector.
SurfacePair MakeSurfacePair(const PlotCoordinates &at, const CellArray &cells, std::int64_t ix,
                            std::int64_t iy, std::int64_t step);

// Whether the pair at (ix, iy) is drawn: both its points hold a value. A strip ends
// before a pair that is not, so no quad touching a missing point is drawn.
bool IsWholePair(const CellArray &cells, std::int64_t ix, std::int64_t iy, std::int64_t step);

} // namespace psiview
