/*
 * Chooses the box for a load's result: none for an empty text, a note for a complete load with no
 * grid mismatch, otherwise a warning.
 */
#include "dialogs/LoadMessageBox.h"

#include "glview/QtPrompts.h"

namespace psiview {

void ShowLoadMessage(QWidget *parent, const std::string &dataFile, const LoadReport &report) {
  QtPrompts prompts(parent);
  ShowLoadMessage(prompts, dataFile, report);
}

void ShowLoadMessage(Prompts &prompts, const std::string &dataFile, const LoadReport &report) {
  const std::string text = LoadMessage(dataFile, report);
  if (text.empty())
    return;
  if (report.Complete() && report.GridMismatch.empty())
    prompts.Inform(text);
  else
    prompts.Warn(text);
}

} // namespace psiview
