// The main window's mouse and keys, routed to the map when it is shown and to the
// 3-D plot otherwise: drags, the wheel, the read-out, Ctrl+click for a cut, the
// menu on a right click, F5, Home and Esc.
#include "app/FreshKeys.h"
#include "app/Unit1.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>
#include <utility>

namespace psiview {

void TForm1::mouseMoveEvent(QMouseEvent *event) {
  if (mapInput_->Move(*event))
    return;
  TVistor::mouseMoveEvent(event);
  if (event->buttons() != Qt::NoButton || !ObslugaMyszy)
    return;
  const QPoint at(static_cast<int>(std::floor(event->position().x())),
                  static_cast<int>(std::floor(event->position().y())));
  if (FirstMoveOfBatch())
    RunCommand([&] { PointerAt(at.x(), at.y()); });
  else
    hoverAt_ = at; // read out once the queued moves are in
}

bool TForm1::SettleMergedMoves() {
  const bool drew = TVistor::SettleMergedMoves();
  const std::optional<QPoint> at = std::exchange(hoverAt_, std::nullopt);
  if (at)
    RunCommand([&] { PointerAt(at->x(), at->y()); });
  return drew || at.has_value();
}

void TForm1::leaveEvent(QEvent *event) {
  TVistor::leaveEvent(event);
  hoverAt_.reset();
  if (!mapInput_->Leave())
    scene_->ClearReadout();
}

void TForm1::wheelEvent(QWheelEvent *event) {
  if (!mapInput_->Wheel(*event))
    TVistor::wheelEvent(event);
}

void TForm1::keyPressEvent(QKeyEvent *event) {
  // Handled here like the base window's keys, so F5 and Home need no shortcut map.
  if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
    if (Odswiez1->isEnabled())
      Odswiez1->trigger();
    return;
  }
  if (event->key() == Qt::Key_Home && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
    if (!mapInput_->Home())
      DopasujWidok1->trigger();
    return;
  }
  // An Esc that waited in the queue while a read, a colouring or the plot's arrays
  // held the window was meant for that work: it does not close the window.
  if (event->key() == Qt::Key_Escape && !freshKeys_->Fresh()) {
    event->accept();
    return;
  }
  TVistor::keyPressEvent(event);
}

void TForm1::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier) {
    // Ctrl+click: the cut through the grid point under the pointer, no drag.
    const QPoint at = event->position().toPoint();
    cutClick_ = true;
    RunCommand([&] {
      const GridPick pick =
          map_->Shown ? map_->CellAt(at.x(), at.y()) : scene_->PickAt(at.x(), at.y());
      if (pick.Found)
        OpenCut(CutAxis::AlongX, pick.Ix, pick.Iy);
    });
    return;
  }
  if (!mapInput_->Press(*event)) {
    scene_->DropReadout(); // a drag moves the plot from under the point read
    TVistor::mousePressEvent(event);
  }
  if (event->button() == Qt::RightButton)
    rightPressPos_ = event->position().toPoint();
}

void TForm1::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && std::exchange(cutClick_, false))
    return; // its press started nothing
  if (!mapInput_->Release(*event))
    TVistor::mouseReleaseEvent(event);
  // The menu opens on a right click, not on the press: a right drag shifts the plot.
  if (event->button() == Qt::RightButton && event->position().toPoint() == rightPressPos_)
    PopupMenu1->popup(event->globalPosition().toPoint());
}

void TForm1::contextMenuEvent(QContextMenuEvent *event) {
  event->accept();
  if (event->reason() != QContextMenuEvent::Mouse)
    PopupMenu1->popup(event->globalPos());
}

} // namespace psiview
