/*
 * Runs each prompt as a blocking modal box, with a PlainArrow on the stack for as long as it is
 * open. Inform, Warn and ShowError share ShowBox and differ in icon and title; Ask builds its own
 * box because it needs two buttons and a result.
 */
#include "glview/QtPrompts.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>

namespace psiview {

namespace {

// The arrow instead of a load's busy cursor while a box is open.
class PlainArrow {
public:
  // Pops one level of Qt's override cursor stack; busy_ remembers whether there was one to pop.
  PlainArrow() : busy_(QGuiApplication::overrideCursor() != nullptr) {
    if (busy_)
      QGuiApplication::restoreOverrideCursor();
  }
  ~PlainArrow() {
    // Pushes Qt::BusyCursor whatever shape was popped, and nothing if none was, so pushes and pops
    // stay balanced.
    if (busy_)
      QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  }
  PlainArrow(const PlainArrow &) = delete;
  PlainArrow &operator=(const PlainArrow &) = delete;

private:
  bool busy_;
};

void ShowBox(QWidget *parent, QMessageBox::Icon icon, const std::string &text,
             const QString &title = QString()) {
  const PlainArrow arrow;
  QMessageBox box(icon, title.isEmpty() ? QApplication::applicationName() : title,
                  QString::fromStdString(text), QMessageBox::Ok, parent);
  box.exec();
}

} // namespace

bool QtPrompts::Ask(const std::string &question, const char *name, bool yesByDefault) {
  const PlainArrow arrow;
  const bool own = !questionTitle_.isEmpty();
  QMessageBox box(own ? QMessageBox::NoIcon : QMessageBox::Question,
                  own ? questionTitle_ : QApplication::applicationName(),
                  QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No, parent_);
  box.setObjectName(name);
  box.setDefaultButton(yesByDefault ? QMessageBox::Yes : QMessageBox::No);
  // Anything but Yes counts as no, so closing the box with Escape declines.
  return box.exec() == QMessageBox::Yes;
}

void QtPrompts::Inform(const std::string &text) {
  ShowBox(parent_, QMessageBox::Information, text);
}

void QtPrompts::Warn(const std::string &text) {
  ShowBox(parent_, QMessageBox::Warning, text);
}

void QtPrompts::ShowError(const std::string &text) {
  ShowBox(parent_, QMessageBox::Critical, text, errorTitle_);
}

void QtPrompts::OpenDialog(const char * /*name*/, const std::function<void()> &open) {
  const PlainArrow arrow;
  open();
}

} // namespace psiview
