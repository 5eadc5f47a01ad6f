#pragma once
// The application-level error handler: every exception that leaves a command or an
// event handler ends up here and is shown in one error box; the program goes on.
#include <exception>
#include <functional>
#include <string>

class QWidget;

namespace psiview {

class Prompts;

// What the error box says for an exception: its message, or one for no memory.
std::string ExceptionText(const std::exception_ptr &error);

// Shows the error box for the exception in flight (call from a catch block).
void ShowCurrentException();

// Runs a command; an exception leaving it is shown in the error box.
void RunGuarded(const std::function<void()> &command);

// The same, the error going to `prompts` (a dialog's own, which a test may answer).
void ShowCurrentException(Prompts &prompts);
void RunGuarded(Prompts &prompts, const std::function<void()> &command);

} // namespace psiview
