#pragma once
// Extremes of Psi and Psi^2 over the index window, and the height scale derived
// from them.
#include "grid/CellArray.h"
#include "grid/IndexWindow.h"

namespace psiview {

struct ValueExtremes {
  double PsiMin = 0.0;
  double PsiMax = 0.0;
  double Psi2Min = 0.0;
  double Psi2Max = 0.0;
};

struct HeightScale {
  double ScaleFactor = 0.0;
  double ZMin = 0.0;
  double ZMax = 0.0;
};

// Over every cell of the window (no thinning), starting from the cell (IxFrom,
// IyFrom); an empty window gives the extremes of that single cell. Cells outside the
// array are never read: the window is clipped to it, and an unallocated or empty
// array or a first cell outside it leaves every extreme 0. NaN values are passed over
// (a window of NaN alone gives 0), so they never spoil the scale.
ValueExtremes FindValueRange(const CellArray &cells, const IndexWindow &window);

// The point farthest from zero goes to height scaleTarget; all-zero data get factor 0
// and ZMin = ZMax = 0.
HeightScale UpdateScale(const ValueExtremes &extremes, bool showPsi2, double scaleTarget);

} // namespace psiview
