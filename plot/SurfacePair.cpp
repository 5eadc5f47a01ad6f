#include "plot/SurfacePair.h"

#include "grid/MissingValue.h"

#include <cmath>

namespace psiview {

SurfacePair MakeSurfacePair(const PlotCoordinates &at, const CellArray &cells, std::int64_t ix,
                            std::int64_t iy, std::int64_t step) {
  const auto i = static_cast<std::int32_t>(ix), j = static_cast<std::int32_t>(iy);
  const auto s = static_cast<std::int32_t>(step);
  return MakeSurfacePair(at, ix, iy, step, cells[i][j], cells[i + s][j], cells[i][j + s],
                         i >= s ? &cells[i - s][j] : nullptr);
}

bool IsWholePair(const CellArray &cells, std::int64_t ix, std::int64_t iy, std::int64_t step) {
  const GridCell *row = cells[static_cast<std::int32_t>(ix)];
  return !IsMissing(row[iy].Value) && !IsMissing(row[iy + step].Value);
}

} // namespace psiview
