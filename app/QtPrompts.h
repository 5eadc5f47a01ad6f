#pragma once
// The prompts as modal message boxes over one window, titled with the program's name.
// Each shows the plain arrow, also in the middle of a load's busy cursor, which it
// puts back after.
#include "app/Prompts.h"

class QWidget;

namespace psiview {

class QtPrompts : public Prompts {
public:
  explicit QtPrompts(QWidget *parent) : parent_(parent) {}
  bool Ask(const std::string &question, const char *name, bool yesByDefault) override;
  void Inform(const std::string &text) override;
  void Warn(const std::string &text) override;
  void ShowError(const std::string &text) override;
  void OpenDialog(const char *name, const std::function<void()> &open) override;

private:
  QWidget *parent_;
};

} // namespace psiview
