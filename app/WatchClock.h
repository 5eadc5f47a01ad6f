#pragma once
// The time a file watch goes by: a monotonic clock in milliseconds and a repeating
// tick that samples the file while a change settles. The window's runs on the
// toolkit's timer (QtWatchClock); a test's moves only when the test moves it, so a
// test shows that nothing happens in a time without waiting that time. Plain C++.
#include <cstdint>
#include <functional>

namespace psiview {

class WatchClock {
public:
  virtual ~WatchClock() = default;
  virtual std::int64_t NowMs() const = 0;
  // OnTick every intervalMs from now on, until StopTicks; a running tick restarts.
  virtual void StartTicks(int intervalMs) = 0;
  virtual void StopTicks() = 0;
  virtual bool Ticking() const = 0;

  std::function<void()> OnTick; // set by the watch
};

} // namespace psiview
