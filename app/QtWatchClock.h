#pragma once
// The watch's clock on the toolkit: a monotonic elapsed timer and a QTimer for the
// ticks, delivered by the event loop.
#include "app/WatchClock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace psiview {

class QtWatchClock : public WatchClock {
public:
  QtWatchClock();
  std::int64_t NowMs() const override { return elapsed_.elapsed(); }
  void StartTicks(int intervalMs) override;
  void StopTicks() override { timer_.stop(); }
  bool Ticking() const override { return timer_.isActive(); }

private:
  QElapsedTimer elapsed_;
  QTimer timer_;
};

} // namespace psiview
