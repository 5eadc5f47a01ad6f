#include "plot/PlotLattice.h"

#include <algorithm>

namespace psiview {

std::int64_t EffectiveStep(const PlotView &view) {
  return std::max<std::int64_t>(view.Step, 1);
}

LatticeRange ClipLattice(std::int64_t from, std::int64_t to, std::int64_t step,
                         std::int64_t limit) {
  LatticeRange r;
  r.Step = step;
  // A window starting left of the array keeps its lattice phase: the first point
  // drawn is the first lattice index inside the array.
  r.From = from >= 0 ? from : from + (-from + step - 1) / step * step;
  r.To = std::min(to, limit);
  return r;
}

// The number of points both the geometry and the array have along an axis.
static std::int64_t CountX(const PlotView &view) {
  return std::min<std::int64_t>(view.Grid->GetNx(), view.Cells->Nx());
}

static std::int64_t CountY(const PlotView &view) {
  return std::min<std::int64_t>(view.Grid->GetNy(), view.Cells->Ny());
}

LatticeRange PointColumns(const PlotView &view) {
  const IndexWindow &w = view.Range.Index;
  return ClipLattice(w.IxFrom, w.IxTo, EffectiveStep(view), CountX(view) - 1);
}

LatticeRange PointRows(const PlotView &view) {
  const IndexWindow &w = view.Range.Index;
  return ClipLattice(w.IyFrom, w.IyTo, EffectiveStep(view), CountY(view) - 1);
}

LatticeRange SurfaceColumns(const PlotView &view) {
  const IndexWindow &w = view.Range.Index;
  const std::int64_t step = EffectiveStep(view);
  return ClipLattice(w.IxFrom, w.IxTo, step, CountX(view) - 1 - step);
}

LatticeRange SurfaceRows(const PlotView &view) {
  const IndexWindow &w = view.Range.Index;
  const std::int64_t step = EffectiveStep(view);
  // Strips start below IyTo; the last may reach beyond it, never beyond the grid.
  return ClipLattice(w.IyFrom, static_cast<std::int64_t>(w.IyTo) - 1, step,
                     CountY(view) - 1 - step);
}

PlotCoordinates::PlotCoordinates(const PlotView &view)
    : xmin_(view.Grid->GetXmin()), dx_(view.Grid->GetDx()), xmid_(view.Range.XMid),
      ymin_(view.Grid->GetYmin()), dy_(view.Grid->GetDy()), ymid_(view.Range.YMid),
      sx_(view.SceneX), sy_(view.SceneY), scale_(view.ScaleFactor), shown_(ShownOf(view)) {}

bool HasPlotData(const PlotView &view) {
  return view.Grid != nullptr && view.Cells != nullptr && view.Cells->IsAllocated();
}

bool WindowHoldsPoints(const PlotView &view) {
  return HasPlotData(view) && !PointColumns(view).Empty() && !PointRows(view).Empty();
}

} // namespace psiview
