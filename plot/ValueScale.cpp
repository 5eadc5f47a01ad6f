#include "plot/ValueScale.h"

#include "grid/ParallelTasks.h"
#include "grid/UsableCpus.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace psiview {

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
  // The extremes of both runs of values: min and max are exact, so splitting the
  // window and merging gives what one pass over it gives.
  void Merge(const ExtremesAccumulator &other) {
    if (!other.any_)
      return;
    if (!any_) {
      *this = other;
      return;
    }
    e_.PsiMin = std::min(e_.PsiMin, other.e_.PsiMin);
    e_.PsiMax = std::max(e_.PsiMax, other.e_.PsiMax);
    e_.Psi2Min = std::min(e_.Psi2Min, other.e_.Psi2Min);
    e_.Psi2Max = std::max(e_.Psi2Max, other.e_.Psi2Max);
  }
  const ValueExtremes &Result() const { return e_; }

private:
  ValueExtremes e_;
  bool any_ = false;
};

void AddRows(const CellArray &cells, std::int32_t ixFrom, std::int32_t ixTo, std::int32_t iyFrom,
             std::int32_t iyTo, ExtremesAccumulator &acc) {
  for (std::int32_t ix = ixFrom; ix <= ixTo; ++ix) {
    const GridCell *row = cells[ix];
    for (std::int32_t iy = iyFrom; iy <= iyTo; ++iy)
      acc.Add(row[iy].Value);
  }
}

// Large windows are split by rows over the cores (a 2001 x 2001 window takes about
// 16 ms on one); small ones are not worth a thread.
unsigned ThreadsFor(std::int64_t rows, std::int64_t cellCount) {
  constexpr std::int64_t kCellsPerThread = 1 << 18;
  const std::int64_t wanted = std::min(cellCount / kCellsPerThread, rows);
  if (wanted < 2)
    return 1;
  return static_cast<unsigned>(std::clamp<std::int64_t>(wanted, 1, UsableCpus()));
}

} // namespace

ValueExtremes FindValueRange(const CellArray &cells, const IndexWindow &w) {
  if (!cells.IsAllocated() || !Inside(cells, w.IxFrom, w.IyFrom))
    return {};
  ExtremesAccumulator acc;
  acc.Add(cells[w.IxFrom][w.IyFrom].Value);
  const std::int32_t ixTo = std::min(w.IxTo, cells.Nx() - 1);
  const std::int32_t iyTo = std::min(w.IyTo, cells.Ny() - 1);
  if (ixTo < w.IxFrom || iyTo < w.IyFrom)
    return acc.Result();
  const std::int64_t rows = std::int64_t{ixTo} - w.IxFrom + 1;
  const unsigned n = ThreadsFor(rows, rows * (std::int64_t{iyTo} - w.IyFrom + 1));
  std::vector<ExtremesAccumulator> parts(n);
  RunTasks(n, [&](std::size_t t) {
    const auto first = static_cast<std::int32_t>(w.IxFrom + rows * t / n);
    const auto last = static_cast<std::int32_t>(w.IxFrom + rows * (t + 1) / n - 1);
    AddRows(cells, first, last, w.IyFrom, iyTo, parts[t]);
  });
  for (const ExtremesAccumulator &part : parts)
    acc.Merge(part);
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

} // namespace psiview
