#include "glview/SpinClock.h"

namespace psiview {

std::int64_t SpinClock::Periods(std::int64_t nowNs) {
  const std::int64_t elapsed = nowNs - accountedNs_;
  if (elapsed <= 0 || periodNs_ <= 0)
    return 0;
  std::int64_t periods = (elapsed + periodNs_ / 2) / periodNs_;
  if (periods > kMaxPeriods) {
    accountedNs_ = nowNs; // the missed time is dropped, not owed
    return kMaxPeriods;
  }
  accountedNs_ += periods * periodNs_;
  return periods;
}

} // namespace psiview
