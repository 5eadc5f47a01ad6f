#pragma once
// Runs a value read or a colouring on a worker thread while the main window goes on
// drawing. Once it has taken longer than DelayMs, a panel at the foot of the window
// shows what is done and the share done; a read's panel names the file and has
// "Anuluj", which stops the read as a short read ends. Meanwhile every other input of
// the application is held back, so nothing can touch the state the work is filling.
#include "plot/Form1State.h"
#include "plot/PlotArrays.h"

#include <QFrame>
#include <functional>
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
  // Runs a colouring so, under "Kolorowanie punktów siatki" and the busy pointer. It
  // cannot be cancelled (8000 x 8000 cells take under a second on two cores, and a
  // half-painted grid or settings put back behind the user would be worse): the panel
  // has no "Anuluj".
  void RunColoring(const Form1State::ColorWork &work);
  // Builds the plot's arrays so, under "Przygotowanie wykresu" and the busy pointer,
  // without "Anuluj"; the build counts its progress in the one it is given.
  void RunPlotBuild(const std::function<void(BuildProgress *progress)> &build);

  bool Running() const { return running_; }
  // Asks the running read to stop; nothing when none runs (or a colouring does).
  void Cancel();

  int DelayMs = 500;

  QLabel *Caption = nullptr;
  QProgressBar *Bar = nullptr;
  QPushButton *CancelButton = nullptr;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Place();
  // Runs work on a worker, the panel showing caption and fraction() once DelayMs has
  // passed; rethrows what work threw. False when no thread could be started (work has
  // not run then).
  bool RunOnWorker(const QString &caption, bool cancellable,
                   const std::function<double()> &fraction, const std::function<void()> &work);

  bool running_ = false;
  struct LoadControl *control_ = nullptr; // the running read's, else null
};

} // namespace psiview
