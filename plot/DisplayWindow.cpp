#include "plot/DisplayWindow.h"

#include <algorithm>

namespace psiview {

namespace {

// Binds only on a reversed grid, whose negative step maps a clamped coordinate to an
// index outside the grid. Clipping each end on its own keeps an empty window empty.
void ClipToAxis(std::int32_t &from, std::int32_t &to, std::int32_t count) {
  if (count < 1)
    return;
  from = std::max(from, 0);
  to = std::min(to, count - 1);
}

} // namespace

// Only the two clamps: the bounds are not put in order, so a reversed or missing
// range yields an empty index window rather than a swapped one.
void SetDisplayRange(DisplayRange &range, const GridParam &grid, double xFrom, double xTo,
                     double yFrom, double yTo) {
  range.XFrom = xFrom;
  range.XTo = xTo;
  range.YFrom = yFrom;
  range.YTo = yTo;
  if (grid.xmin > range.XFrom)
    range.XFrom = grid.xmin;
  range.Index.IxFrom = grid.IndexOfX(range.XFrom);
  if (grid.xmax < range.XTo)
    range.XTo = grid.xmax;
  range.Index.IxTo = grid.IndexOfX(range.XTo);
  if (grid.ymin > range.YFrom)
    range.YFrom = grid.ymin;
  range.Index.IyFrom = grid.IndexOfY(range.YFrom);
  if (grid.ymax < range.YTo)
    range.YTo = grid.ymax;
  range.Index.IyTo = grid.IndexOfY(range.YTo);
  ClipToAxis(range.Index.IxFrom, range.Index.IxTo, grid.nx);
  ClipToAxis(range.Index.IyFrom, range.Index.IyTo, grid.ny);
  range.XMid = (range.XFrom + range.XTo) / 2;
  range.YMid = (range.YFrom + range.YTo) / 2;
}

} // namespace psiview
