#pragma once
// The Qt application with the last-resort error handler: an exception that escapes
// an event handler is shown in the error box instead of ending the program.
#include <QApplication>

namespace psiview {

class PsiApplication : public QApplication {
public:
  PsiApplication(int &argc, char **argv);
  bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace psiview
