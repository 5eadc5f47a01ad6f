/*
 * Turns an exception of unknown type into a message and shows it. RunGuarded catches whatever a
 * command throws and calls ShowCurrentException inside the catch block, where the exception can
 * still be fetched; one pair uses a message box, the other the given prompts.
 */
#include "dialogs/ErrorBox.h"

#include "glview/Prompts.h"

#include <QApplication>
#include <QMessageBox>
#include <new>

namespace psiview {

// Rethrows to let the catch clauses sort out the type, so error must not be null. bad_alloc stands
// before its base std::exception, or its own message would never be chosen; a type outside
// std::exception gives an empty text.
std::string ExceptionText(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc &) {
    return "Brak pamięci: polecenie przerwano.";
  } catch (const std::exception &e) {
    return e.what();
  } catch (...) {
    return std::string();
  }
}

void ShowCurrentException() {
  const QString text = QString::fromStdString(ExceptionText(std::current_exception()));
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), text);
}

void RunGuarded(const std::function<void()> &command) {
  try {
    command();
  } catch (...) {
    ShowCurrentException();
  }
}

void ShowCurrentException(Prompts &prompts) {
  prompts.ShowError(ExceptionText(std::current_exception()));
}

void RunGuarded(Prompts &prompts, const std::function<void()> &command) {
  try {
    command();
  } catch (...) {
    ShowCurrentException(prompts);
  }
}

} // namespace psiview
