#pragma once
// Extremes of Psi and Psi^2 over the index window, and the height scale derived
// from them.
#include "grid/CellArray.h"
#include "grid/IndexWindow.h"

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

// Over every cell of the window (no thinning). Cells outside the array are never
// read; with nothing to read the extremes are 0.
ValueExtremes FindValueRange(const CellArray &cells, const IndexWindow &window);

// The point farthest from zero goes to height scaleTarget; all-zero data get factor 0.
HeightScale UpdateScale(const ValueExtremes &extremes, bool showPsi2, double scaleTarget);
