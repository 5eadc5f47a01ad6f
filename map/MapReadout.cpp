/*
 * Takes a window pixel through the camera to a data point, through the lattice to a cell, and from
 * there to grid indices, coordinates and value.
 */
#include "map/MapReadout.h"

namespace psiview {

GridPick MapCellAt(const PlotView &view, const MapLattice &lattice, const MapCamera &camera,
                   const PixelRect &frame, double px, double py) {
  GridPick pick;
  // The upper edges are excluded, and a panned map gives no pick outside the frame.
  if (px < frame.X0 || px >= frame.X1 || py < frame.Y0 || py >= frame.Y1)
    return pick;
  std::int64_t i = 0, j = 0;
  if (!lattice.CellAt(camera.DataX(frame, px), camera.DataY(frame, py), i, j))
    return pick;
  pick.Found = true;
  pick.Ix = lattice.Ix(i);
  pick.Iy = lattice.Iy(j);
  // Ix already includes the lattice's step, so it multiplies the grid's own spacing, not CellX.
  pick.X = view.Grid->GetXmin() + view.Grid->GetDx() * static_cast<double>(pick.Ix);
  pick.Y = view.Grid->GetYmin() + view.Grid->GetDy() * static_cast<double>(pick.Iy);
  const float v = (*view.Cells)[static_cast<std::int32_t>(pick.Ix)][pick.Iy].Value;
  pick.Value = ShownOf(view).Kept(v);
  return pick;
}

} // namespace psiview
