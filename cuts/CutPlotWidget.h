#pragma once
// The cut's line plot on the screen, following the pointer with its read-out.
#include "cuts/CutProfile.h"

#include <QWidget>
#include <cstddef>

namespace psiview {

class CutPlotWidget : public QWidget {
  Q_OBJECT
public:
  explicit CutPlotWidget(const CutProfile &cut, QWidget *owner = nullptr);
  std::ptrdiff_t Hovered() const { return hover_; }
  // The sample read out for the pointer at widget column x.
  void PointerAt(double x);
  void ClearHover();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  const CutProfile &cut_;
  std::ptrdiff_t hover_ = -1;
};

} // namespace psiview
