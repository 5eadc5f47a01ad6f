#include "glview/MotionDetail.h"

#include <algorithm>
#include <cmath>

namespace psiview {

void MotionDetail::FrameTook(double ms, int thinning) {
  if (!(ms >= 0) || thinning < 1)
    return;
  const double t = thinning;
  const double ideal = std::sqrt(ms * t * t / kTargetMs); // cost at step 1 over the target
  // Coarser at once when too slow; finer only when one step finer still fits, so the
  // picture does not flicker between two levels.
  const bool tooSlow = ms > kLimitMs;
  const bool roomToRefine = ideal < thinning_ - 1;
  if (thinning != thinning_ && !tooSlow)
    return; // a frame of another level (a still one) says nothing new unless slow
  if (!(tooSlow || roomToRefine))
    return;
  const int next = std::clamp(static_cast<int>(std::ceil(ideal)), 1, kMaxThinning);
  // When the last step coarser left the frame nearly as slow, its cost is not the
  // points' (the clear, the texts, the composition on a busy machine): coarser
  // still would only spoil the picture. A frame far slower than that one (new,
  // larger data) may coarsen again.
  const bool heldBack = next > thinning_ && thinning == thinning_ && coarsenedFromMs_ > 0 &&
                        ms > kFixedShare * coarsenedFromMs_ && ms < 1.5 * coarsenedFromMs_;
  if (heldBack)
    return;
  coarsenedFromMs_ = next > thinning_ ? ms : 0;
  thinning_ = next;
}

} // namespace psiview
