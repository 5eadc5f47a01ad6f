/*
 * Shows a cut and tracks which sample the pointer is over. Mouse moves set the hovered index,
 * leaving the widget resets it to -1, and painting passes it on to PaintCut. The cut is held by
 * reference and must outlive the widget.
 */
#include "cuts/CutPlotWidget.h"

#include "cuts/CutPicture.h"

#include <QMouseEvent>
#include <QPainter>

namespace psiview {

CutPlotWidget::CutPlotWidget(const CutProfile &cut, QWidget *owner) : QWidget(owner), cut_(cut) {
  setObjectName("CutPlot");
  // Without tracking, Qt sends move events only while a button is held.
  setMouseTracking(true);
  setMinimumSize(320, 200);
}

void CutPlotWidget::PointerAt(double x) {
  const QFontMetricsF fm(font());
  const CutPlotLayout plot = CutLayoutFor(cut_, fm, width(), height());
  const std::ptrdiff_t k = x >= plot.Left() && x <= plot.Right() ? plot.NearestSample(x) : -1;
  // Repaints only when the hovered sample changes, not on every mouse move.
  if (k != hover_) {
    hover_ = k;
    update();
  }
}

void CutPlotWidget::ClearHover() {
  if (hover_ >= 0) {
    hover_ = -1;
    update();
  }
}

void CutPlotWidget::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  PaintCut(painter, cut_, width(), height(), hover_);
}

void CutPlotWidget::mouseMoveEvent(QMouseEvent *event) {
  PointerAt(event->position().x());
}

void CutPlotWidget::leaveEvent(QEvent *) {
  ClearHover();
}

} // namespace psiview
