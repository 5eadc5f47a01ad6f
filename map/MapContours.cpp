/*
 * Keeps contour levels and their traced segments, rebuilding them only when the inputs gathered in
 * a key differ from those of the last call. A rebuild takes the colour range first, then the
 * levels inside it, then traces these on the view's field. Update returns whether it rebuilt.
 */
#include "map/MapContours.h"

#include <cmath>

namespace psiview {

bool ColourRange(const PlotView &view, const ColorMapping &mapping, double &lo, double &hi) {
  if (mapping.Active) {
    lo = mapping.Lo;
    hi = mapping.Hi;
    return std::isfinite(lo) && std::isfinite(hi) && lo < hi;
  }
  if (!(view.ScaleFactor != 0) || !std::isfinite(view.ScaleFactor))
    return false;
  // A negative ScaleFactor reverses the ends: 2 and 4 divided by -2 give -1 and -2, hence the
  // swap.
  lo = view.ZMin / view.ScaleFactor;
  hi = view.ZMax / view.ScaleFactor;
  if (lo > hi)
    std::swap(lo, hi);
  return std::isfinite(lo) && std::isfinite(hi);
}

namespace {

// The powers of ten strictly inside (lo, hi), lo > 0.
std::vector<double> Decades(double lo, double hi) {
  std::vector<double> out;
  if (!(lo > 0) || !(hi > lo))
    return out;
  // For (0.05, 20) the exponents run from -2 to 2, and the strict test keeps 0.1, 1 and 10.
  for (int e = static_cast<int>(std::floor(std::log10(lo))); e <= std::ceil(std::log10(hi)); ++e) {
    const double v = std::pow(10.0, e);
    if (v > lo && v < hi)
      out.push_back(v);
  }
  return out;
}

} // namespace

bool MapContours::Update(const PlotView &view, const ColorMapping &mapping,
                         const ContourRequest &request) {
  Key key;
  key.Log = mapping.Active && mapping.Log;
  key.Count = request.Count;
  key.Given = request.Given;
  const bool ranged = HasPlotData(view) && ColourRange(view, mapping, key.Lo, key.Hi);
  if (ranged) {
    key.Cells = view.Cells;
    key.CellsRevision = view.CellsRevision;
    key.Index = {view.Range.Index.IxFrom, view.Range.Index.IxTo, view.Range.Index.IyFrom,
                 view.Range.Index.IyTo};
    key.Step = view.Step;
    key.Psi2 = view.ShowPsi2;
    key.PositiveOnly = view.PositiveOnly;
  }
  if (valid_ && key == key_)
    return false;
  // Stored before the early return too, so that a view without a usable range also clears the old
  // lines once and is then remembered.
  key_ = key;
  valid_ = true;
  levels_.clear();
  segments_.clear();
  if (!ranged)
    return true;
  // Decades replace only counted levels; a given list is used as it is on a logarithmic scale too.
  levels_ = key.Log && request.Count > 0 ? Decades(key.Lo, key.Hi)
                                         : ChooseLevels(request, key.Lo, key.Hi);
  segments_ = TraceContours(FieldOfView(view), levels_);
  return true;
}

} // namespace psiview
