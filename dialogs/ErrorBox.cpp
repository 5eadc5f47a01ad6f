#include "dialogs/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <new>

namespace psiview {

namespace {

QString MessageOf(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc &) {
    return QString::fromUtf8("Brak pamięci: polecenie przerwano.");
  } catch (const std::exception &e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QString();
  }
}

} // namespace

void ShowCurrentException() {
  const QString text = MessageOf(std::current_exception());
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), text);
}

void RunGuarded(const std::function<void()> &command) {
  try {
    command();
  } catch (...) {
    ShowCurrentException();
  }
}

} // namespace psiview
