#pragma once
// Answers the message boxes and the file dialog that a dialog command opens, from a
// polling timer, and records what each box showed; so a test can click a button
// whose handler runs a nested modal loop.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QVector>

struct SeenBox {
  QString Title;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons Buttons;
};

class ModalAnswers : public QObject {
public:
  ModalAnswers() {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &ModalAnswers::Poll);
    timer_.start();
  }

  // Answers for the coming message boxes, in order; Ok once they run out.
  QVector<QMessageBox::StandardButton> Answers;
  // The file the file dialog chooses; empty cancels it.
  QString FileToChoose;

  QVector<SeenBox> Boxes;
  int FileDialogs = 0;

private:
  void Poll() {
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *box = qobject_cast<QMessageBox *>(modal))
      Answer(box);
    else if (auto *files = qobject_cast<QFileDialog *>(modal))
      Choose(files);
  }

  void Answer(QMessageBox *box) {
    Boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
    const QMessageBox::StandardButton answer =
        Answers.isEmpty() ? QMessageBox::Ok : Answers.takeFirst();
    QAbstractButton *button = box->button(answer);
    if (button == nullptr)
      button = box->buttons().value(0);
    button->click();
  }

  void Choose(QFileDialog *files) {
    ++FileDialogs;
    if (FileToChoose.isEmpty()) {
      files->reject();
      return;
    }
    // Typed as the user would: selectFile races with the dialog's background listing
    // of the folder and may select nothing.
    auto *name = files->findChild<QLineEdit *>("fileNameEdit");
    if (name == nullptr)
      files->selectFile(FileToChoose);
    else
      name->setText(FileToChoose);
    static_cast<QDialog *>(files)->accept(); // QFileDialog hides its override
  }

  QTimer timer_;
};
