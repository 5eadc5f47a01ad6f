#include "plot/SurfacePair.h"

#include "grid/MissingValue.h"

#include <cmath>

namespace psiview {

SurfacePair MakeSurfacePair(const PlotCoordinates &at, const CellArray &cells, std::int64_t ix,
                            std::int64_t iy, std::int64_t step) {
  const auto i = static_cast<std::int32_t>(ix), j = static_cast<std::int32_t>(iy);
  const auto s = static_cast<std::int32_t>(step);
  const GridCell &here = cells[i][j];
  const GridCell &right = cells[i + s][j];
  const GridCell &up = cells[i][j + s];
  // x and y stay in double until each point is formed.
  const double x = at.X(ix), y = at.Y(iy);
  const double dstep = static_cast<double>(step);
  const Vec3 p1{static_cast<float>(x), static_cast<float>(y), at.SurfaceHeight(here.Value)};
  const Vec3 p2{static_cast<float>(x + at.Dx() * dstep), static_cast<float>(y),
                at.SurfaceHeight(right.Value)};
  const Vec3 p3{static_cast<float>(x), static_cast<float>(y + at.Dy() * dstep),
                at.SurfaceHeight(up.Value)};
  SurfacePair pair{{}, p1, p3, here.Color, up.Color};
  if (IsMissing(right.Value) && i >= s && !IsMissing(cells[i - s][j].Value)) {
    const Vec3 left{static_cast<float>(x - at.Dx() * dstep), static_cast<float>(y),
                    at.SurfaceHeight(cells[i - s][j].Value)};
    TriangleNormal(p1, p3, left, pair.Normal);
  } else {
    TriangleNormal(p1, p2, p3, pair.Normal);
  }
  // Non-finite data would otherwise hand GL a NaN normal.
  if (!std::isfinite(pair.Normal.x) || !std::isfinite(pair.Normal.y) ||
      !std::isfinite(pair.Normal.z))
    pair.Normal = Vec3{};
  return pair;
}

bool IsWholePair(const CellArray &cells, std::int64_t ix, std::int64_t iy, std::int64_t step) {
  const GridCell *row = cells[static_cast<std::int32_t>(ix)];
  return !IsMissing(row[iy].Value) && !IsMissing(row[iy + step].Value);
}

} // namespace psiview
