#include "dialogs/LoadMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace psiview {

void ShowLoadMessage(QWidget *parent, const std::string &dataFile, const LoadReport &report) {
  const std::string text = LoadMessage(dataFile, report);
  if (text.empty())
    return;
  const QString title = QApplication::applicationName();
  if (report.Complete() && report.GridMismatch.empty())
    QMessageBox::information(parent, title, QString::fromStdString(text));
  else
    QMessageBox::warning(parent, title, QString::fromStdString(text));
}

} // namespace psiview
