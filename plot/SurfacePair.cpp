/*
 * Gathers the cells around a lattice point, with values the view leaves out turned into NaN, and
 * hands them to the inline overload in the header, which does the geometry.
 */
#include "plot/SurfacePair.h"

#include <cmath>

namespace psiview {

SurfacePair MakeSurfacePair(const PlotCoordinates &at, const CellArray &cells, std::int64_t ix,
                            std::int64_t iy, std::int64_t step) {
  const auto i = static_cast<std::int32_t>(ix), j = static_cast<std::int32_t>(iy);
  const auto s = static_cast<std::int32_t>(step);
  const ShownValue &shown = at.Shown();
  const auto asShown = [&shown](const GridCell &c) {
    return GridCell{shown.OrMissing(c.Value), c.Color};
  };
  // With less than a step of room on the left, nullptr is passed, so the normal can use the right
  // neighbour only.
  const GridCell left = i >= s ? asShown(cells[i - s][j]) : GridCell{};
  return MakeSurfacePair(at, ix, iy, step, asShown(cells[i][j]), asShown(cells[i + s][j]),
                         asShown(cells[i][j + s]), i >= s ? &left : nullptr);
}

bool IsWholePair(const PlotCoordinates &at, const CellArray &cells, std::int64_t ix,
                 std::int64_t iy, std::int64_t step) {
  const GridCell *row = cells[static_cast<std::int32_t>(ix)];
  return !at.LeftOut(row[iy].Value) && !at.LeftOut(row[iy + step].Value);
}

} // namespace psiview
