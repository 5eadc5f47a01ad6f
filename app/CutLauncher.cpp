// The main window's cuts: the cut window opened through a grid point or a coordinate.
#include "app/Unit1.h"
#include "cuts/CutWindow.h"

#include <algorithm>

namespace psiview {

void TForm1::OpenCut(CutAxis axis, std::int64_t ix, std::int64_t iy) {
  if (!State.HasData())
    return;
  if (Cut == nullptr)
    Cut = new CutWindow(this);
  // The profile is made from the state each time, so that a switch after a change
  // of quantity or window shows what is shown now.
  Cut->ShowCut([this, ix, iy](CutAxis a) { return MakeCut(State.View(), a, ix, iy); }, axis);
  Cut->show();
  Cut->raise();
  Cut->activateWindow();
}

void TForm1::OpenCutThrough(CutAxis axis, double coordinate) {
  if (!State.HasData())
    return;
  const std::int64_t index = CutIndexOf(State.View(), axis, coordinate);
  const IndexWindow &w = State.Range.Index;
  // The other index lies in the window; a cut runs along its axis whatever it is.
  const std::int64_t ix = axis == CutAxis::AlongX ? std::max(0, w.IxFrom) : index;
  const std::int64_t iy = axis == CutAxis::AlongX ? index : std::max(0, w.IyFrom);
  OpenCut(axis, ix, iy);
}

} // namespace psiview
