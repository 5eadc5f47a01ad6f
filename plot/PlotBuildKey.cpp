/*
 * Copies the grid's numbers too, so an edit behind an unchanged pointer alters the key.
 */
#include "plot/PlotBuildKey.h"

namespace psiview {

PlotBuildKey KeyOf(const PlotView &view) {
  PlotBuildKey key;
  key.View = view;
  key.Grid = *view.Grid;
  key.Data = view.Cells->Data();
  key.Nx = view.Cells->Nx();
  key.Ny = view.Cells->Ny();
  return key;
}

} // namespace psiview
