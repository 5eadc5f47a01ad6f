#pragma once
// Tells keys typed while the window could not answer from keys typed to it: a
// heartbeat ticks every kTickMs while the window's thread is free; a tick that comes
// far too late (or is overdue when a key arrives) means the thread was held by work
// -- a read, a colouring, arrays being built -- and keys queued meanwhile come out
// only now. Esc then must not close the window: it was meant for the work (to cancel
// it), or pressed in impatience. Plain C++; times are milliseconds of a monotonic
// clock.
#include <cstdint>

namespace psiview {

class BusyStretch {
public:
  static constexpr std::int64_t kTickMs = 100;
  // A tick this late, or this overdue, is a stretch of work.
  static constexpr std::int64_t kHeldMs = 400;
  // Keys arriving this soon after such a stretch were most likely typed during it.
  static constexpr std::int64_t kAfterMs = 1000;

  explicit BusyStretch(std::int64_t nowMs) : lastTick_(nowMs) {}

  // The heartbeat.
  void Tick(std::int64_t nowMs);
  // Whether a closing key arriving now was typed while the thread was free.
  bool KeyIsFresh(std::int64_t nowMs) const;

private:
  std::int64_t lastTick_;
  std::int64_t heldUntil_ = INT64_MIN / 2; // end of the last stretch of work
};

} // namespace psiview
