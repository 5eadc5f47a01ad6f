#pragma once
// What geometry built from a view depends on, held by value: the whole view (every
// field, so one added later is covered without a word here; the grid and cells
// pointers as identities), the grid's numbers and the cell block's identity and
// shape. The cells' contents are covered by the view's CellsRevision.
#include "grid/GridParam.h"
#include "plot/PlotView.h"

#include <cstdint>

namespace psiview {

struct PlotBuildKey {
  PlotView View;
  GridParam Grid;
  const GridCell *Data = nullptr;
  std::int32_t Nx = 0, Ny = 0;
  friend bool operator==(const PlotBuildKey &, const PlotBuildKey &) = default;
};

// The view's key; expects HasPlotData(view).
PlotBuildKey KeyOf(const PlotView &view);

} // namespace psiview
