#pragma once
// One vertex pair of a surface strip: the lattice point (ix, iy) and the one a
// step up in y, sharing the normal of the triangle towards the neighbours in x
// and y. Both drawing paths build their pairs here.
#include "glview/Glwektory.h"
#include "grid/CellArray.h"
#include "grid/MissingValue.h"
#include "plot/PlotLattice.h"

#include <cmath>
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
// When the neighbour in x is left out (PlotCoordinates::LeftOut), the normal leans
// on the one on the other side instead. A normal with no direction (collinear or
// non-finite points) is the zero vector.
SurfacePair MakeSurfacePair(const PlotCoordinates &at, const CellArray &cells, std::int64_t ix,
                            std::int64_t iy, std::int64_t step);

// The same from the cells around (ix, iy) handed over one by one: the one a step
// right, a step up, and a step left (nullptr when ix < step), as the view shows
// them: a point it leaves out holds NaN (ShownValue::OrMissing). Inline, so that a
// loop over many pairs keeps them in registers.
inline SurfacePair MakeSurfacePair(const PlotCoordinates &at, std::int64_t ix, std::int64_t iy,
                                   std::int64_t step, const GridCell &here, const GridCell &right,
                                   const GridCell &up, const GridCell *left) {
  // x and y stay in double until each point is formed. The pair is filled member by
  // member: copying whole points made the compiler reload them in halves.
  const double x = at.X(ix), y = at.Y(iy);
  const double dstep = static_cast<double>(step);
  SurfacePair pair;
  pair.Low.x = static_cast<float>(x);
  pair.Low.y = static_cast<float>(y);
  pair.Low.z = at.SurfaceHeight(here.Value);
  pair.High.x = pair.Low.x;
  pair.High.y = static_cast<float>(y + at.Dy() * dstep);
  pair.High.z = at.SurfaceHeight(up.Value);
  pair.LowColor = here.Color;
  pair.HighColor = up.Color;
  Vec3 third;
  if (IsMissing(right.Value) && left != nullptr && !IsMissing(left->Value)) {
    third.x = static_cast<float>(x - at.Dx() * dstep);
    third.y = pair.Low.y;
    third.z = at.SurfaceHeight(left->Value);
    TriangleNormal(pair.Low, pair.High, third, pair.Normal);
  } else {
    third.x = static_cast<float>(x + at.Dx() * dstep);
    third.y = pair.Low.y;
    third.z = at.SurfaceHeight(right.Value);
    TriangleNormal(pair.Low, third, pair.High, pair.Normal);
  }
  // Non-finite data would otherwise hand GL a NaN normal.
  if (!std::isfinite(pair.Normal.x) || !std::isfinite(pair.Normal.y) ||
      !std::isfinite(pair.Normal.z))
    pair.Normal = Vec3{};
  return pair;
}

// Whether the pair at (ix, iy) is drawn: neither of its points is left out. A strip
// ends before a pair that is not, so no quad touching a left-out point is drawn.
bool IsWholePair(const PlotCoordinates &at, const CellArray &cells, std::int64_t ix,
                 std::int64_t iy, std::int64_t step);

} // namespace psiview
