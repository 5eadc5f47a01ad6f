// The main window's pictures: the frame saved as PNG or, by the name's suffix, as a
// vector picture.
#include "app/PictureFile.h"
#include "app/Unit1.h"
#include "dialogs/FileDialogs.h"
#include "render/VectorPicture.h"

#include <QFileInfo>

namespace psiview {

void TForm1::ZapiszObraz1Click() {
  QString path = ChooseFile(this, FileDialogKind::Picture);
  if (path.isEmpty())
    return;
  if (QFileInfo(path).suffix().isEmpty())
    path += ".png";
  SavePicture(path);
}

void TForm1::SavePicture(const QString &path) {
  scene_->PrepareArrays(); // the grab draws the plot in its frame
  if (const VectorFormat format = VectorFormatOf(path.toStdString());
      format != VectorFormat::None) {
    WriteVectorPicture(
        *this, [this](TextPass pass) { SetTextPass(pass); }, path, format,
        scene_->PlotWantsImage());
    return;
  }
  WritePicture(GrabFrame(), path);
}

} // namespace psiview
