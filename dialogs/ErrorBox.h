#pragma once
// The application-level error handler: every exception that leaves a command or an
// event handler ends up here and is shown in one error box; the program goes on.
#include <exception>
#include <functional>

class QWidget;

namespace psiview {

// Shows the error box for the exception in flight (call from a catch block).
void ShowCurrentException();

// Runs a command; an exception leaving it is shown in the error box.
void RunGuarded(const std::function<void()> &command);

} // namespace psiview
