#include "app/PsiApplication.h"

#include "app/SettingsGuard.h"
#include "dialogs/ErrorBox.h"

#include <cstdio>

namespace psiview {

PsiApplication::PsiApplication(int &argc, char **argv) : QApplication(argc, argv) {
  setApplicationName("psiview");
  setOrganizationName("psiview"); // the settings store: ~/.config/psiview/psiview.conf
  // Before any part of the program opens the store.
  for (const std::string &warning : GuardSettingsFiles())
    std::fprintf(stderr, "%s\n", warning.c_str());
  // Qt's own file dialog: the same everywhere, and drivable from tests.
  setAttribute(Qt::AA_DontUseNativeDialogs);
}

bool PsiApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowCurrentException();
    return false;
  }
}

} // namespace psiview
