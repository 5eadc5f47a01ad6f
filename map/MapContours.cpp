#include "map/MapContours.h"

#include <cmath>

namespace psiview {

bool ColourRange(const PlotView &view, double &lo, double &hi) {
  if (!(view.ScaleFactor != 0) || !std::isfinite(view.ScaleFactor))
    return false;
  lo = view.ZMin / view.ScaleFactor;
  hi = view.ZMax / view.ScaleFactor;
  if (lo > hi)
    std::swap(lo, hi);
  return std::isfinite(lo) && std::isfinite(hi);
}

bool MapContours::Update(const PlotView &view, const ContourRequest &request) {
  Key key;
  key.Count = request.Count;
  key.Given = request.Given;
  const bool ranged = HasPlotData(view) && ColourRange(view, key.Lo, key.Hi);
  if (ranged) {
    key.Cells = view.Cells;
    key.CellsRevision = view.CellsRevision;
    key.Index = {view.Range.Index.IxFrom, view.Range.Index.IxTo, view.Range.Index.IyFrom,
                 view.Range.Index.IyTo};
    key.Step = view.Step;
    key.Psi2 = view.ShowPsi2;
  }
  if (valid_ && key == key_)
    return false;
  key_ = key;
  valid_ = true;
  levels_.clear();
  segments_.clear();
  if (!ranged)
    return true;
  levels_ = ChooseLevels(request, key.Lo, key.Hi);
  segments_ = TraceContours(FieldOfView(view), levels_);
  return true;
}

} // namespace psiview
