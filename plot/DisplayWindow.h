#pragma once
// The display window: the requested x/y range clipped to the grid, its inclusive
// index window, and its centre, around which the plot is drawn.
#include "grid/GridParam.h"
#include "grid/IndexWindow.h"

namespace psiview {

struct DisplayRange {
  double XFrom = -12.0;
  double XTo = 12.0;
  double YFrom = -12.0;
  double YTo = 12.0;
  double XMid = 0.0;
  double YMid = 0.0;
  IndexWindow Index;
  friend bool operator==(const DisplayRange &, const DisplayRange &) = default;
};

// Stores the requested bounds, raises a lower bound below the grid's minimum and
// lowers an upper bound above its maximum (nothing else), and computes the index
// window and the centre. The index window never lets a reader leave the grid: on an
// axis with at least one point a non-empty window lies within 0..n-1 (only a reversed
// grid, xmin > xmax, ever needs that index clip). A range that misses the grid (a
// lower bound beyond the grid's upper end, an upper bound below its lower end) is
// treated as empty: its first index lies past its last, and its first cell, possibly
// outside the grid, is not to be read. An axis without spacing (a single row,
// ymin = ymax) gets the window 0..0 whatever was asked.
void SetDisplayRange(DisplayRange &range, const GridParam &grid, double xFrom, double xTo,
                     double yFrom, double yTo);

} // namespace psiview
