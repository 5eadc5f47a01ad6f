/*
 * Sets up the file choosers for data, grid and picture files and keeps a starting folder for each
 * kind. One lookup by kind gives the settings key, title, filters and object name, so a folder is
 * read back under the key it was written with. A dialog is prepared first, which also picks its
 * folder, and then run; an accepted choice stores the folder for the next opening.
 */
#include "dialogs/FileDialogs.h"

#include "dialogs/SettingsStore.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <climits>

namespace psiview {

namespace {

struct DialogTexts {
  const char *Key; // where the folder is kept
  const char *Title;
  QStringList Filters;
  const char *ObjectName;
};

DialogTexts TextsOf(FileDialogKind kind) {
  // Files to open are listed whole at first (psi.out, a name without a suffix);
  // the narrower filter stays one choice away.
  const QString all = QString::fromUtf8("Wszystkie pliki (*)");
  switch (kind) {
  case FileDialogKind::DataFile:
    return {"folders/data",
            "Wczytaj plik danych",
            {all, QString::fromUtf8("Pliki danych (*.dat *.txt *.grid)")},
            "DataFileDialog"};
  case FileDialogKind::GridFile:
    return {"folders/grid",
            "Wczytaj parametry sieci",
            {all, QString::fromUtf8("Parametry sieci (*.par)")},
            "ODGrid"};
  case FileDialogKind::Picture:
    break;
  }
  return {"folders/picture",
          "Zapisz obraz",
          {QString::fromUtf8("Obrazy PNG (*.png)")},
          "PictureFileDialog"};
}

// An empty result covers nothing stored, an overlong text and a folder that no longer exists;
// DialogFolder takes it as the sign to fall back.
QString StoredFolder(FileDialogKind kind) {
  const QString folder = QSettings().value(TextsOf(kind).Key).toString();
  // A name longer than a path can be is no folder (and not worth a look).
  return !folder.isEmpty() && folder.size() < PATH_MAX && QFileInfo(folder).isDir() ? folder
                                                                                    : QString();
}

} // namespace

QString DialogFolder(FileDialogKind kind) {
  QString folder = StoredFolder(kind);
  if (folder.isEmpty() && kind == FileDialogKind::GridFile)
    folder = StoredFolder(FileDialogKind::DataFile); // grid files sit beside the data
  return folder.isEmpty() ? QDir::currentPath() : folder;
}

void RememberFolder(FileDialogKind kind, const QString &file) {
  // The file name is dropped: for /data/run1/psi.out the stored folder is /data/run1.
  StoreSetting(TextsOf(kind).Key, QFileInfo(file).absolutePath());
}

void PrepareFileDialog(QFileDialog &dialog, FileDialogKind kind) {
  const DialogTexts texts = TextsOf(kind);
  // A name the dialog already has is kept, so a caller may set its own before preparing.
  if (dialog.objectName().isEmpty())
    dialog.setObjectName(texts.ObjectName);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setWindowTitle(QString::fromUtf8(texts.Title));
  dialog.setNameFilters(texts.Filters);
  dialog.selectNameFilter(texts.Filters.first());
  if (kind == FileDialogKind::Picture) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("png");
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  // Looked up at each call, so a dialog prepared again opens in the folder remembered since.
  dialog.setDirectory(DialogFolder(kind));
}

QString RunFileDialog(QFileDialog &dialog, FileDialogKind kind) {
  // A cancelled dialog leaves the remembered folder as it was.
  if (dialog.exec() != QDialog::Accepted)
    return {};
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty())
    return {};
  RememberFolder(kind, files.first());
  return files.first();
}

QString ChooseFile(QWidget *parent, FileDialogKind kind) {
  QFileDialog dialog(parent);
  PrepareFileDialog(dialog, kind);
  return RunFileDialog(dialog, kind);
}

} // namespace psiview
