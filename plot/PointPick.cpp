#include "plot/PointPick.h"

#include "plot/PlotKinds.h"
#include "plot/PlotLattice.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace psiview {

namespace {

// The lattice of vertices the current plot kind emits.
struct DrawnLattice {
  LatticeRange Cols, Rows;
  bool Surface = false;
};

DrawnLattice LatticeOf(const PlotView &view) {
  if (view.PlotKind != PlotKinds::Surface)
    return {PointColumns(view), PointRows(view), false};
  DrawnLattice l{SurfaceColumns(view), SurfaceRows(view), true};
  // Each strip also emits its upper row, one step above its first.
  if (!l.Rows.Empty() && l.Rows.To + l.Rows.Step < view.Grid->GetNy())
    l.Rows.To += l.Rows.Step;
  return l;
}

// The lattice index nearest to a fractional grid index, kept inside the range.
std::int64_t NearestOnLattice(const LatticeRange &r, double index) {
  const double k = std::round((index - static_cast<double>(r.From)) / static_cast<double>(r.Step));
  const double last = static_cast<double>(r.Count() - 1);
  const double kept = std::clamp(std::isfinite(k) ? k : 0.0, 0.0, last);
  return r.From + static_cast<std::int64_t>(kept) * r.Step;
}

} // namespace

GridPick PickGridPoint(const PlotView &view, const SceneTransform &transform,
                       const DepthPatch &patch, double px, double py, double radius) {
  GridPick best;
  if (!HasPlotData(view) || !transform.Valid)
    return best;
  const DrawnLattice lattice = LatticeOf(view);
  if (lattice.Cols.Empty() || lattice.Rows.Empty())
    return best;
  const PlotCoordinates at(view);
  const CellArray &cells = *view.Cells;
  const double dx = at.Dx(), dy = at.Dy();
  std::set<std::pair<std::int64_t, std::int64_t>> tried;
  double bestDistance = radius;

  auto consider = [&](std::int64_t ix, std::int64_t iy) {
    if (ix < lattice.Cols.From || ix > lattice.Cols.To || iy < lattice.Rows.From ||
        iy > lattice.Rows.To || !tried.insert({ix, iy}).second)
      return;
    const float value = cells[static_cast<std::int32_t>(ix)][iy].Value;
    const double z = lattice.Surface ? at.SurfaceHeight(value) : at.Height(value);
    const WindowPoint w = ProjectToWindow(transform, at.X(ix), at.Y(iy), z);
    if (!w.Visible)
      return;
    const double d = std::hypot(w.X - px, w.Y - py);
    if (d <= bestDistance) {
      bestDistance = d;
      best.Found = true;
      best.Ix = ix;
      best.Iy = iy;
    }
  };

  for (int row = 0; row < patch.Height; ++row)
    for (int col = 0; col < patch.Width; ++col) {
      const float depth = patch.Depth[static_cast<std::size_t>(row) * patch.Width + col];
      if (!(depth < 1.0f))
        continue; // nothing drawn at this pixel
      std::array<double, 3> p;
      if (!UnprojectFromWindow(transform, patch.X0 + col + 0.5, patch.Y0 + row + 0.5, depth, p))
        continue;
      const double fx = dx != 0 ? (p[0] - at.X(0)) / dx : 0;
      const double fy = dy != 0 ? (p[1] - at.Y(0)) / dy : 0;
      const std::int64_t ix = NearestOnLattice(lattice.Cols, fx);
      const std::int64_t iy = NearestOnLattice(lattice.Rows, fy);
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
          consider(ix + i * lattice.Cols.Step, iy + j * lattice.Rows.Step);
    }
  if (best.Found) {
    const double v = cells[static_cast<std::int32_t>(best.Ix)][best.Iy].Value;
    best.X = at.X(best.Ix) + view.Range.XMid;
    best.Y = at.Y(best.Iy) + view.Range.YMid;
    best.Value = view.ShowPsi2 ? v * v : v;
  }
  return best;
}

} // namespace psiview
