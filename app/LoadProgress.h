#pragma once
// Runs a value read on a worker thread while the main window goes on drawing. Once
// the read has taken longer than DelayMs, a panel at the foot of the window shows the
// file's name, the share read and "Anuluj", which stops the read as a short read
// ends. Meanwhile every other input of the application is held back, so nothing can
// touch the state the read is filling.
#include "plot/Form1State.h"

#include <QFrame>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace psiview {

class LoadProgress : public QFrame {
  Q_OBJECT
public:
  explicit LoadProgress(QWidget *window);

  // Returns read's report once it has finished (rethrowing what it threw). When no
  // thread can be started, the read runs here without a panel.
  LoadReport Run(const std::string &dataFile, const Form1State::ValueRead &read);

  bool Running() const { return control_ != nullptr; }
  // Asks the running read to stop; nothing when none runs.
  void Cancel();

  int DelayMs = 500;

  QLabel *Caption = nullptr;
  QProgressBar *Bar = nullptr;
  QPushButton *CancelButton = nullptr;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Place();

  struct LoadControl *control_ = nullptr; // the running read's, else null
};

} // namespace psiview
