/*
 * Picks the factors from the display window's extents; a factor of 0 marks an axis without a
 * usable one until a fallback replaces it.
 */
#include "plot/SceneScale.h"

#include <algorithm>
#include <cmath>

namespace psiview {

namespace {

// kSceneSpan over the extent, or 0 when that is no usable factor.
double SpanOver(double extent) {
  const double f = kSceneSpan / std::fabs(extent);
  return std::isfinite(f) && f > 0 ? f : 0.0;
}

} // namespace

SceneScale SceneScaleFor(const DisplayRange &range, SceneProportions proportions) {
  if (proportions == SceneProportions::GridUnits)
    return {};
  const double ex = range.XTo - range.XFrom, ey = range.YTo - range.YFrom;
  if (proportions == SceneProportions::Data) {
    const double f = SpanOver(std::max(std::fabs(ex), std::fabs(ey)));
    return f > 0 ? SceneScale{f, f} : SceneScale{};
  }
  // A window 8 by 4 gets 2 and 4 here, but 2 and 2 under Data.
  double fx = SpanOver(ex), fy = SpanOver(ey);
  if (fx == 0)
    fx = fy;
  if (fy == 0)
    fy = fx;
  // After the borrowing both are 0 or neither is, so testing fx is enough.
  return fx > 0 ? SceneScale{fx, fy} : SceneScale{};
}

} // namespace psiview
