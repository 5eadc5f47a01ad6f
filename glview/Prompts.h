#pragma once
// The questions and messages of the windows and their dialogs, through one small
// interface: a window shows real message boxes (QtPrompts), a test answers from a
// queue and keeps what was asked. Plain C++.
#include <functional>
#include <string>

namespace psiview {

class Prompts {
public:
  virtual ~Prompts() = default;
  // A Yes/No question named `name` (a real box carries it as its object name); true:
  // yes.
  virtual bool Ask(const std::string &question, const char *name, bool yesByDefault) = 0;
  virtual void Inform(const std::string &text) = 0;
  virtual void Warn(const std::string &text) = 0;
  // Why a command failed; the program goes on.
  virtual void ShowError(const std::string &text) = 0;
  // A modal dialog of the window's own, named `name`, that `open` runs to its end
  // (the range dialog asking for a grid); a test's prompts may leave it unopened, as
  // if cancelled.
  virtual void OpenDialog(const char *name, const std::function<void()> &open) = 0;
};

} // namespace psiview
