#include "plot/ViewFit.h"

#include "plot/FrameBox.h"

namespace psiview {

FitBox FrameBoxExtent(const PlotView &view) {
  // The same float corners the box is drawn with: the base rectangle's first and
  // third vertices are (x0, y0) and (x1, y1).
  const FrameBox frame = MakeFrameBox(view);
  FitBox box;
  box.X0 = frame.Strips[0][0].x;
  box.Y0 = frame.Strips[0][0].y;
  box.X1 = frame.Strips[0][2].x;
  box.Y1 = frame.Strips[0][2].y;
  box.Z0 = frame.ZLo;
  box.Z1 = frame.ZHi;
  return box;
}

FitBox WithLabelRoom(const FitBox &box, double share) {
  FitBox b = box;
  const double wx = (box.X1 - box.X0) * share, wy = (box.Y1 - box.Y0) * share;
  b.X0 -= wx;
  b.X1 += wx;
  b.Y0 -= wy;
  b.Y1 += wy;
  return b;
}

} // namespace psiview
