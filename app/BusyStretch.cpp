/*
 * Compares heartbeat and key times, so a key counts as fresh only well after a stall.
 */
#include "app/BusyStretch.h"

namespace psiview {

void BusyStretch::Tick(std::int64_t nowMs) {
  if (nowMs - lastTick_ > kHeldMs)
    heldUntil_ = nowMs;
  lastTick_ = nowMs;
}

bool BusyStretch::KeyIsFresh(std::int64_t nowMs) const {
  return nowMs - lastTick_ <= kHeldMs && nowMs - heldUntil_ > kAfterMs;
}

} // namespace psiview
