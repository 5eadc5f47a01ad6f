#include "plot/ValueScale.h"

#include <algorithm>
#include <cmath>

namespace {

bool Inside(const CellArray &cells, std::int32_t ix, std::int32_t iy) {
  return ix >= 0 && ix < cells.Nx() && iy >= 0 && iy < cells.Ny();
}

class ExtremesAccumulator {
public:
  void Add(double v) {
    if (std::isnan(v))
      return;
    const double s = v * v;
    if (!any_) {
      e_ = {v, v, s, s};
      any_ = true;
      return;
    }
    if (v < e_.PsiMin)
      e_.PsiMin = v;
    else if (v > e_.PsiMax)
      e_.PsiMax = v;
    if (s < e_.Psi2Min)
      e_.Psi2Min = s;
    else if (s > e_.Psi2Max)
      e_.Psi2Max = s;
  }
  const ValueExtremes &Result() const { return e_; }

private:
  ValueExtremes e_;
  bool any_ = false;
};

} // namespace

ValueExtremes FindValueRange(const CellArray &cells, const IndexWindow &w) {
  if (!cells.IsAllocated() || !Inside(cells, w.IxFrom, w.IyFrom))
    return {};
  ExtremesAccumulator acc;
  acc.Add(cells[w.IxFrom][w.IyFrom].Value);
  const std::int32_t ixTo = std::min(w.IxTo, cells.Nx() - 1);
  const std::int32_t iyTo = std::min(w.IyTo, cells.Ny() - 1);
  for (std::int32_t ix = w.IxFrom; ix <= ixTo; ++ix) {
    const GridCell *row = cells[ix];
    for (std::int32_t iy = w.IyFrom; iy <= iyTo; ++iy)
      acc.Add(row[iy].Value);
  }
  return acc.Result();
}

HeightScale UpdateScale(const ValueExtremes &e, bool showPsi2, double scaleTarget) {
  HeightScale h;
  if (!showPsi2) {
    if (e.PsiMin != 0.0 && std::fabs(e.PsiMin) > std::fabs(e.PsiMax))
      h.ScaleFactor = scaleTarget / std::fabs(e.PsiMin);
    else if (e.PsiMax != 0.0)
      h.ScaleFactor = scaleTarget / std::fabs(e.PsiMax);
  } else if (e.Psi2Max != 0.0) {
    h.ScaleFactor = scaleTarget / e.Psi2Max;
  }
  // A factor of 0 (all-zero data, or an infinite extreme) is a flat plot; the
  // product 0 * inf would be NaN.
  if (h.ScaleFactor == 0.0)
    return h;
  h.ZMin = (showPsi2 ? e.Psi2Min : e.PsiMin) * h.ScaleFactor;
  h.ZMax = (showPsi2 ? e.Psi2Max : e.PsiMax) * h.ScaleFactor;
  return h;
}
