#include "app/LoadProgress.h"

#include "grid/GridSources.h"
#include "grid/LoadControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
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
  hide();
}

void LoadProgress::Cancel() {
  if (control_ != nullptr)
    control_->Cancel = true;
}

void LoadProgress::Place() {
  const QWidget *window = parentWidget();
  const int width = std::min(window->width() - 20, 420);
  resize(width, sizeHint().height());
  move((window->width() - width) / 2, window->height() - height() - 10);
}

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
  std::atomic<bool> finished{false};
  LoadReport report;
  std::exception_ptr error;
  std::thread worker;
  try {
    worker = std::thread([&] {
      try {
        report = read(&control);
      } catch (...) {
        error = std::current_exception();
      }
      finished = true;
    });
  } catch (const std::system_error &) {
    return read(nullptr); // no thread to be had: read here, without a panel
  }
  control_ = &control;
  Caption->setText(QString::fromStdString("Wczytywanie pliku " + BareFileName(dataFile)));
  Bar->setValue(0);
  qApp->installEventFilter(this);
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  QTimer poll;
  poll.setInterval(kPollMs);
  connect(&poll, &QTimer::timeout, &loop, [&] {
    if (finished) {
      loop.quit();
      return;
    }
    if (!isVisible() && clock.elapsed() >= DelayMs) {
      Place();
      show();
      raise();
    }
    Bar->setValue(static_cast<int>(control.Fraction() * kBarSteps));
  });
  poll.start();
  if (!finished)
    loop.exec(QEventLoop::ExcludeSocketNotifiers);
  worker.join();
  poll.stop();
  qApp->removeEventFilter(this);
  hide();
  control_ = nullptr;
  if (error)
    std::rethrow_exception(error);
  return report;
}

} // namespace psiview
