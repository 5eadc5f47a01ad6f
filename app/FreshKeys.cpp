/*
 * Feeds one clock's time to the stretch, for ticks and key checks alike, from the first swapped
 * frame on.
 */
#include "app/FreshKeys.h"

#include <QOpenGLWidget>

namespace psiview {

FreshKeys::FreshKeys(QOpenGLWidget *window) : QObject(window) {
  clock_.start();
  timer_.setInterval(static_cast<int>(BusyStretch::kTickMs));
  connect(&timer_, &QTimer::timeout, this, [this] { stretch_->Tick(clock_.elapsed()); });
  // Single shot: a later frame must not replace the running stretch.
  connect(window, &QOpenGLWidget::frameSwapped, this, &FreshKeys::Start, Qt::SingleShotConnection);
}

void FreshKeys::Start() {
  stretch_.emplace(clock_.elapsed());
  timer_.start();
}

bool FreshKeys::Fresh() const {
  return !stretch_ || stretch_->KeyIsFresh(clock_.elapsed());
}

} // namespace psiview
