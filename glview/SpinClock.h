#pragma once
// Counts the whole timer periods that passed between free-rotation ticks, so the
// spin follows the wall clock however long each frame takes. The count is rounded to
// the nearest period and the remainder carried over: ticks that come on time count
// one each, a tick late by a slow frame counts the periods it missed.
#include <cstdint>

namespace psiview {

class SpinClock {
public:
  explicit SpinClock(std::int64_t periodNs) : periodNs_(periodNs) {}

  // The spin starts now: nothing has elapsed yet.
  void Start(std::int64_t nowNs) { accountedNs_ = nowNs; }
  // Whole periods from the time accounted so far to now (0 for a tick that comes
  // early), at most kMaxPeriods; the time accounted moves on by what is returned.
  std::int64_t Periods(std::int64_t nowNs);

  // A stalled process (suspended, stopped in a debugger) does not catch up for ever.
  static constexpr std::int64_t kMaxPeriods = 100000;

private:
  std::int64_t periodNs_;
  std::int64_t accountedNs_ = 0;
};

} // namespace psiview
