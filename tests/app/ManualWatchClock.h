#pragma once
// A watch clock that moves only when the test moves it. Advance runs every tick due
// in the time passed, each at its own time, with the toolkit's pending events (the
// file's change signals) delivered before each; so "nothing happens within 700 ms"
// is shown by advancing 700 ms, without waiting them.
#include "app/WatchClock.h"

#include <QCoreApplication>
#include <algorithm>

class ManualWatchClock : public psiview::WatchClock {
public:
  std::int64_t NowMs() const override { return now_; }
  void StartTicks(int intervalMs) override {
    interval_ = intervalMs;
    next_ = now_ + intervalMs;
    ticking_ = true;
  }
  void StopTicks() override { ticking_ = false; }
  bool Ticking() const override { return ticking_; }

  // May be called from inside a tick's work (a message box held open a while): the
  // ticks due then run nested, as a real timer's would in the box's event loop.
  void Advance(std::int64_t ms) {
    const std::int64_t end = now_ + ms;
    QCoreApplication::processEvents();
    while (ticking_ && next_ <= end) {
      now_ = next_;
      next_ += interval_;
      if (OnTick)
        OnTick();
      QCoreApplication::processEvents();
    }
    now_ = std::max(now_, end);
  }

private:
  std::int64_t now_ = 1'000'000;
  std::int64_t next_ = 0;
  int interval_ = 0;
  bool ticking_ = false;
};
