/*
 * Places a window at each opening with the frame margins known so far, then once more when real
 * ones arrive. Opened rearms that single correction, and an event filter on the native window
 * waits for the expose or move that brings the margins.
 */
#include "dialogs/FramePlacement.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace psiview {

FramePlacement::FramePlacement(QWidget &window, std::function<void(QMargins)> place)
    : window_(window), place_(std::move(place)) {}

void FramePlacement::Opened() {
  QWindow *handle = window_.windowHandle();
  if (handle != watched_) {
    if (watched_ != nullptr)
      watched_->removeEventFilter(this);
    watched_ = handle;
    if (handle != nullptr)
      handle->installEventFilter(this);
  }
  settled_ = false;
  place_(margins_);
}

bool FramePlacement::eventFilter(QObject *watched, QEvent *event) {
  if (watched == watched_ && (event->type() == QEvent::Expose || event->type() == QEvent::Move))
    Settle();
  return false;
}

void FramePlacement::Settle() {
  if (settled_)
    return;
  // No frame is reported without a window manager, or while the window is unmapped.
  const QMargins frame = watched_->frameMargins();
  if (frame.isNull())
    return;
  // Set before place_, whose own move may raise events that lead back here.
  settled_ = true;
  margins_ = frame;
  place_(frame);
}

} // namespace psiview
