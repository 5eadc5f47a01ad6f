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
  if (tooSlow || roomToRefine)
    thinning_ = std::clamp(static_cast<int>(std::ceil(ideal)), 1, kMaxThinning);
}

} // namespace psiview
