/*
 * Three blocking calls, for a read, a colouring and a plot build, share one path through
 * RunOnWorker. It starts a thread, spins a local event loop on the calling thread so that painting
 * goes on, and joins the thread before it returns. A progress object on the caller's stack links
 * the two sides: the work is handed its address, and a poll timer reads its fraction for the bar.
 * When no thread starts, the caller runs the same work itself with a null progress pointer. An
 * exception from the work is carried over to the calling thread and thrown there.
 */
#include "app/LoadProgress.h"

#include "grid/GridSources.h"
#include "grid/LoadControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace psiview {

namespace {

constexpr int kPollMs = 30;
constexpr int kBarSteps = 1000;

bool IsUserInput(QEvent::Type type) {
  switch (type) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::Wheel:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::ShortcutOverride:
  case QEvent::Shortcut:
  case QEvent::ContextMenu:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
    return true;
  default:
    return false;
  }
}

} // namespace

LoadProgress::LoadProgress(QWidget *window) : QFrame(window) {
  setObjectName("LoadProgress");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  Caption = new QLabel(this);
  Caption->setObjectName("LoadProgressCaption");
  Bar = new QProgressBar(this);
  Bar->setObjectName("LoadProgressBar");
  Bar->setRange(0, kBarSteps);
  CancelButton = new QPushButton(QString::fromUtf8("Anuluj"), this);
  CancelButton->setObjectName("LoadCancel");
  connect(CancelButton, &QPushButton::clicked, this, &LoadProgress::Cancel);
  auto *row = new QHBoxLayout;
  row->addWidget(Bar, 1);
  row->addWidget(CancelButton);
  auto *column = new QVBoxLayout(this);
  column->addWidget(Caption);
  column->addLayout(row);
  // An explicit hide keeps Qt from showing the panel together with its parent window; the poll in
  // RunOnWorker shows it when the work is slow.
  hide();
}

void LoadProgress::Cancel() {
  if (control_ != nullptr)
    control_->Cancel = true;
}

void LoadProgress::Place() {
  const QWidget *window = parentWidget();
  // A window 1000 wide gives a panel of 420 at x = 290; one 300 wide gives 280 at x = 10.
  const int width = std::min(window->width() - 20, 420);
  resize(width, sizeHint().height());
  move((window->width() - width) / 2, window->height() - height() - 10);
}

// Sits on qApp only while RunOnWorker waits. Returning true swallows the event; paint and timer
// events get false and go on as usual. Esc is swallowed during a colouring or a build too, but
// Cancel then finds control_ null and does nothing.
bool LoadProgress::eventFilter(QObject *watched, QEvent *event) {
  // Window-level events are handed on to the widgets, where they are sorted out.
  if (!IsUserInput(event->type()) || watched->isWindowType())
    return event->type() == QEvent::KeyPress && watched->isWindowType() &&
                   static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
               ? (Cancel(), true)
               : false;
  // Esc cancels, as the button does; the button itself works; all else waits.
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
    Cancel();
    return true;
  }
  return !(isVisible() && watched == CancelButton);
}

LoadReport LoadProgress::Run(const std::string &dataFile, const Form1State::ValueRead &read) {
  LoadControl control;
  LoadReport report;
  const QString caption = QString::fromStdString("Wczytywanie pliku " + BareFileName(dataFile));
  // Cancel reaches the local control through this pointer, so it must be null again on both ways
  // out, before control goes out of scope.
  control_ = &control;
  bool ran = false;
  try {
    ran = RunOnWorker(
        caption, true, [&control] { return control.Fraction(); }, [&] { report = read(&control); });
  } catch (...) {
    control_ = nullptr;
    throw;
  }
  control_ = nullptr;
  if (!ran)
    return read(nullptr); // no thread to be had: read here, without a panel
  return report;
}

void LoadProgress::RunColoring(const Form1State::ColorWork &work) {
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  ColorProgress progress;
  bool ran = false;
  try {
    ran = RunOnWorker(
        QString::fromUtf8("Kolorowanie punktów siatki"), false,
        [&progress] { return progress.Fraction(); }, [&] { work(&progress); });
    // Inside the try, so that a throw from this direct call also restores the pointer; override
    // cursors stack, and each one set needs its own restore.
    if (!ran)
      work(nullptr); // no thread to be had: colour here, without a panel
  } catch (...) {
    QGuiApplication::restoreOverrideCursor();
    throw;
  }
  QGuiApplication::restoreOverrideCursor();
}

void LoadProgress::RunPlotBuild(const std::function<void(BuildProgress *progress)> &build) {
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  BuildProgress progress;
  try {
    if (!RunOnWorker(
            QString::fromUtf8("Przygotowanie wykresu"), false,
            [&progress] { return progress.Fraction(); }, [&] { build(&progress); }))
      build(nullptr); // no thread to be had: build here, without a panel
  } catch (...) {
    QGuiApplication::restoreOverrideCursor();
    throw;
  }
  QGuiApplication::restoreOverrideCursor();
}

bool LoadProgress::RunOnWorker(const QString &caption, bool cancellable,
                               const std::function<double()> &fraction,
                               const std::function<void()> &work) {
  std::atomic<bool> finished{false};
  std::exception_ptr error;
  QEventLoop loop;
  std::thread worker;
  try {
    // Captures this function's locals and the caller's work by reference, which holds because the
    // join below comes before any of them is gone.
    worker = std::thread([&] {
      try {
        work();
      } catch (...) {
        error = std::current_exception();
      }
      // Set after error has been stored, so whoever sees it true knows the work is over, whether
      // it returned or threw.
      finished = true;
      // Wakes the loop at once rather than at the next poll.
      QMetaObject::invokeMethod(
          &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
  } catch (const std::system_error &) {
    // Only a failed start ends here, since the work's own exceptions are caught inside the thread.
    // Neither the filter nor running_ has been set yet, so there is nothing to undo.
    return false;
  }
  running_ = true;
  Caption->setText(caption);
  CancelButton->setVisible(cancellable);
  Bar->setValue(0);
  qApp->installEventFilter(this);
  QElapsedTimer clock;
  clock.start();
  QTimer poll;
  poll.setInterval(kPollMs);
  connect(&poll, &QTimer::timeout, &loop, [&] {
    if (finished) {
      loop.quit();
      return;
    }
    // With polls every 30 ms and a delay of 500, the panel comes up at about 510 ms; shorter work
    // never shows it.
    if (!isVisible() && clock.elapsed() >= DelayMs) {
      Place();
      show();
      raise();
    }
    // A fraction of 0.4567 becomes 456 of the bar's 1000 steps.
    Bar->setValue(static_cast<int>(fraction() * kBarSteps));
  });
  poll.start();
  // If the work ends between this test and exec, the queued quit is still waiting and ends the
  // loop once it runs.
  if (!finished)
    loop.exec(QEventLoop::ExcludeSocketNotifiers);
  worker.join();
  poll.stop();
  qApp->removeEventFilter(this);
  hide();
  running_ = false;
  // Rethrown last, when the filter is off and the panel hidden, so the caller's handler meets a
  // window that takes input again.
  if (error)
    std::rethrow_exception(error);
  return true;
}

} // namespace psiview
