#pragma once
// Keeps a top-level window placed or sized by its window manager's frame. The frame
// is known only once the window is mapped, so the window is placed at each opening
// with the frame seen last (none at the first) and once more when the frame is first
// reported (on exposure or on a move); later moves by the user are left alone.
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class QWindow;

namespace psiview {

class FramePlacement : public QObject {
public:
  // place(frame) sets the window's geometry for the given frame margins.
  FramePlacement(QWidget &window, std::function<void(QMargins)> place);

  // From the window's show event at each opening.
  void Opened();
  // The frame as best known: the one reported last, or none.
  QMargins Margins() const { return margins_; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Settle();

  QWidget &window_;
  std::function<void(QMargins)> place_;
  QPointer<QWindow> watched_;
  QMargins margins_;
  bool settled_ = true;
};

} // namespace psiview
