#pragma once
// Answers the modal windows a command opens (message boxes, dialogs) from a timer,
// recording what they said, so that a test can run the command synchronously.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class ModalWatcher : public QObject {
public:
  ModalWatcher() {
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, &ModalWatcher::Poll);
    timer_.start();
  }
  QStringList Texts; // text of every message box answered, in order
  QStringList Kinds; // "critical", "warning", "information", "question" or the dialog's name
  int DialogsRejected = 0;

private:
  void Poll() {
    QWidget *modal = QApplication::activeModalWidget();
    if (modal == nullptr)
      return;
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
    } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
      Kinds << dialog->objectName();
      ++DialogsRejected;
      dialog->reject();
    }
  }
  QTimer timer_;
};
