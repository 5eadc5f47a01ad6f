/*
 * Builds the frame box's corners in scene units. The base rectangle lies at height 0, while the
 * two walls span a height range stretched to reach 0. Each strip repeats its first vertex at the
 * end, so a plain line strip closes.
 */
#include "plot/FrameBox.h"

namespace psiview {

FrameBox MakeFrameBox(const PlotView &view) {
  double zlo = view.ZMin, zhi = view.ZMax;
  // An all-positive range 2..5 becomes 0..5 and an all-negative one -5..-2 becomes -5..0, so the
  // walls meet the base.
  if (zlo >= 0 && zhi >= 0)
    zlo = 0;
  if (zlo <= 0 && zhi <= 0)
    zhi = 0;
  const DisplayRange &r = view.Range;
  // In scene units, as the plot's points are.
  const float x0 = static_cast<float>((r.XFrom - r.XMid) * view.SceneX);
  const float x1 = static_cast<float>((r.XTo - r.XMid) * view.SceneX);
  const float y0 = static_cast<float>((r.YFrom - r.YMid) * view.SceneY);
  const float y1 = static_cast<float>((r.YTo - r.YMid) * view.SceneY);
  const float lo = static_cast<float>(zlo), hi = static_cast<float>(zhi);
  FrameBox box;
  box.ZLo = lo;
  box.ZHi = hi;
  box.Strips[0] = {{{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}}};
  box.Strips[1] = {{{x0, y0, lo}, {x0, y0, hi}, {x0, y1, hi}, {x0, y1, lo}, {x0, y0, lo}}};
  box.Strips[2] = {{{x0, y1, lo}, {x0, y1, hi}, {x1, y1, hi}, {x1, y1, lo}, {x0, y1, lo}}};
  return box;
}

} // namespace psiview
