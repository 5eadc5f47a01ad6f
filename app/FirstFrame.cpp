#include "app/FirstFrame.h"

#include <QPainter>

namespace psiview {

FirstFrame::FirstFrame(const QString &caption, const QRect &geometry, ColorRGB background)
    : background_(background.R, background.G, background.B) {
  setWindowTitle(caption);
  move(geometry.topLeft());
  setFixedSize(geometry.size());
  // Painted whole each time: nothing of the system's own background shows first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_QuitOnClose, false); // the main window decides when the program ends
}

void FirstFrame::paintEvent(QPaintEvent *) {
  QPainter(this).fillRect(rect(), background_);
  if (!painted_) {
    painted_ = true;
    emit Painted();
  }
}

} // namespace psiview
