#pragma once
// The prompts as modal message boxes over one window, titled with the program's name
// (or a question's title of the window's own). Each shows the plain arrow, also in the
// middle of a load's busy cursor, which it puts back after.
#include "glview/Prompts.h"

#include <QString>
#include <utility>

class QWidget;

namespace psiview {

class QtPrompts : public Prompts {
public:
  explicit QtPrompts(QWidget *parent) : parent_(parent) {}
  // Questions titled `questionTitle` and shown with no icon, as a warning to confirm.
  // Errors titled `errorTitle` when given (a window's own name).
  QtPrompts(QWidget *parent, QString questionTitle, QString errorTitle = QString())
      : parent_(parent), questionTitle_(std::move(questionTitle)),
        errorTitle_(std::move(errorTitle)) {}
  bool Ask(const std::string &question, const char *name, bool yesByDefault) override;
  void Inform(const std::string &text) override;
  void Warn(const std::string &text) override;
  void ShowError(const std::string &text) override;
  void OpenDialog(const char *name, const std::function<void()> &open) override;

private:
  QWidget *parent_;
  QString questionTitle_; // empty: the program's name and the question icon
  QString errorTitle_;    // empty: the program's name
};

} // namespace psiview
