#include "app/PsiApplication.h"

#include "dialogs/ErrorBox.h"

namespace psiview {

PsiApplication::PsiApplication(int &argc, char **argv) : QApplication(argc, argv) {
  setApplicationName("psiview");
  setOrganizationName("psiview"); // the settings store: ~/.config/psiview/psiview.conf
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
