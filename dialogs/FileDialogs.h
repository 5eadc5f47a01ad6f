#pragma once
// The program's file dialogs: Polish titles and filters, and each kind opening in
// the folder of the file last chosen for it, kept across runs in the toolkit's
// settings store.
#include <QString>

class QFileDialog;
class QWidget;

namespace psiview {

enum class FileDialogKind {
  DataFile, // "Wczytaj": data files, then all files
  GridFile, // "Z pliku": grid parameter files, then all files
  Picture,  // "Zapisz obraz...": PNG pictures
};

// Title, filters, open or save mode and starting folder for the kind.
void PrepareFileDialog(QFileDialog &dialog, FileDialogKind kind);
// Runs a prepared dialog; the file chosen, its folder remembered, or empty.
QString RunFileDialog(QFileDialog &dialog, FileDialogKind kind);
// A dialog of the kind, made, prepared and run.
QString ChooseFile(QWidget *parent, FileDialogKind kind);

// The folder a dialog of the kind opens in: the remembered one while it exists,
// for a grid file else the data files' one, else the current folder.
QString DialogFolder(FileDialogKind kind);
// The folder of `file` becomes the kind's starting folder.
void RememberFolder(FileDialogKind kind, const QString &file);

} // namespace psiview
