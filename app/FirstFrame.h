#pragma once
// A plain window painted without GL, shown while the main window's GL context and
// the graphics library start: the same place, size, caption and background, so
// that the user sees the window at once. It says when its frame is on the screen;
// its owner hides it once the main window's first frame has replaced it.
#include "grid/GridCell.h"

#include <QColor>
#include <QWidget>

namespace psiview {

class FirstFrame : public QWidget {
  Q_OBJECT
public:
  // At the window's place (geometry, of its client area) with its caption and the
  // plot's background.
  FirstFrame(const QString &caption, const QRect &geometry, ColorRGB background);

signals:
  void Painted(); // the first frame was handed to the window system

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor background_;
  bool painted_ = false;
};

} // namespace psiview
