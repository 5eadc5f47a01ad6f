/*
 * Starts the elapsed timer at construction and passes each timeout to OnTick when one is set.
 */
#include "app/QtWatchClock.h"

namespace psiview {

QtWatchClock::QtWatchClock() {
  elapsed_.start();
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (OnTick)
      OnTick();
  });
}

void QtWatchClock::StartTicks(int intervalMs) {
  timer_.start(intervalMs);
}

} // namespace psiview
