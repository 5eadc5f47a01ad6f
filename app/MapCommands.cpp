// The main window's map commands: the flat map shown or not, smooth or in cells, and
// the contour lines.
#include "app/Unit1.h"

namespace psiview {

void TForm1::SetMapShown(bool on) {
  if (on != map_->Shown) {
    if (on) {
      RotationTimer->stop(); // no spin behind the map
      cameraBeforeMap_ = Camera;
      scene_->ClearReadout();
    } else {
      Camera = cameraBeforeMap_;
      map_->ClearReadout();
    }
    map_->Shown = on;
  }
  ShowMenuState();
  RenderFrame();
}

void TForm1::SetSmoothMap(bool on) {
  map_->Smooth = on;
  ShowMenuState();
  RenderFrame();
}

void TForm1::SetContours(bool on, const ContourRequest &request) {
  map_->ContoursShown = on;
  map_->Contours = request;
  ShowMenuState();
  RenderFrame();
}

} // namespace psiview
