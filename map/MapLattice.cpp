/*
 * Works out which grid points a view shows and where they lie in data coordinates, then answers
 * which cell holds a given point. The constructor fixes the ranges, origin and signed cell sizes
 * that Extent and CellAt rely on.
 */
#include "map/MapLattice.h"

#include <algorithm>
#include <cmath>

namespace psiview {

MapLattice::MapLattice(const PlotView &view) {
  if (!HasPlotData(view))
    return;
  cols_ = PointColumns(view);
  rows_ = PointRows(view);
  if (cols_.Empty() || rows_.Empty()) {
    // Both ranges are cleared together, so that neither count is left over from a half-empty
    // lattice.
    cols_ = rows_ = LatticeRange{};
    return;
  }
  const double step = static_cast<double>(EffectiveStep(view));
  double cx = view.Grid->GetDx() * step, cy = view.Grid->GetDy() * step;
  // The order matters: cx is repaired first, so the test on cy can borrow from it. With both
  // spacings zero the cells become 1 by 1.
  if (cx == 0)
    cx = cy != 0 ? std::fabs(cy) : 1.0;
  if (cy == 0)
    cy = std::fabs(cx);
  cellX_ = cx;
  cellY_ = cy;
  x0_ = view.Grid->GetXmin() + view.Grid->GetDx() * static_cast<double>(cols_.From);
  y0_ = view.Grid->GetYmin() + view.Grid->GetDy() * static_cast<double>(rows_.From);
}

DataRect MapLattice::Extent() const {
  // Negative spacing puts the last point below the first, hence the min and max.
  const double xa = X(0) - cellX_ * 0.5, xb = X(Columns() - 1) + cellX_ * 0.5;
  const double ya = Y(0) - cellY_ * 0.5, yb = Y(Rows() - 1) + cellY_ * 0.5;
  return {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
}

bool MapLattice::CellAt(double x, double y, std::int64_t &i, std::int64_t &j) const {
  if (Empty() || !std::isfinite(x) || !std::isfinite(y))
    return false;
  // Rounds to the nearest point: with X(0) = 10 and cells of 2, x = 10.9 gives 0 and x = 11 gives
  // 1. The bounds are checked as doubles, before the conversion to integers.
  const double fi = std::floor((x - X(0)) / cellX_ + 0.5);
  const double fj = std::floor((y - Y(0)) / cellY_ + 0.5);
  if (fi < 0 || fj < 0 || fi >= static_cast<double>(Columns()) || fj >= static_cast<double>(Rows()))
    return false;
  i = static_cast<std::int64_t>(fi);
  j = static_cast<std::int64_t>(fj);
  return true;
}

} // namespace psiview
