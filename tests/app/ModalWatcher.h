#pragma once
// Answers the modal windows a command opens (message boxes, dialogs) as they are
// shown, recording what they said, so that a test can run the command synchronously.
// Each answer is queued from the window's show event, so it runs inside the window's
// own event loop; nothing polls.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class ModalWatcher : public QObject {
public:
  ModalWatcher() { qApp->installEventFilter(this); }
  ~ModalWatcher() override { qApp->removeEventFilter(this); }
  ModalWatcher(const ModalWatcher &) = delete;
  ModalWatcher &operator=(const ModalWatcher &) = delete;

  // When set, answers each modal window instead of the defaults below.
  std::function<void(QDialog *)> Answerer;
  // No window shown from now on is answered.
  void Stop() { qApp->removeEventFilter(this); }

  QStringList Texts; // text of every message box answered, in order
  QStringList Kinds; // "critical", "warning", "information", "question" or the dialog's name
  int DialogsRejected = 0;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::Show)
      return false;
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (dialog == nullptr || !dialog->isModal())
      return false;
    QTimer::singleShot(0, this, [this, window = QPointer<QDialog>(dialog)] {
      if (window != nullptr && window->isVisible())
        Answerer ? Answerer(window) : Answer(window);
    });
    return false;
  }

private:
  void Answer(QDialog *modal) {
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
      Texts << box->text();
      switch (box->icon()) {
      case QMessageBox::Critical:
        Kinds << "critical";
        break;
      case QMessageBox::Warning:
        Kinds << "warning";
        break;
      case QMessageBox::Information:
        Kinds << "information";
        break;
      default:
        Kinds << "question";
        break;
      }
      box->done(QMessageBox::Ok);
    } else {
      Kinds << modal->objectName();
      ++DialogsRejected;
      modal->reject();
    }
  }
};
