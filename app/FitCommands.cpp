// The main window's fit: the whole grid as the display window, and the camera placed
// so the frame box fills the window.
#include "app/Unit1.h"
#include "dialogs/okcancel2.h"
#include "plot/ViewFit.h"

namespace psiview {

void TForm1::DopasujWidok1Click() {
  if (!State.Grid)
    return;
  const GridParam &grid = *State.Grid;
  if (OKRightDlg != nullptr)
    OKRightDlg->ShowRange(grid.xmin, grid.xmax, grid.ymin, grid.ymax, State.Step);
  State.SetDisplayRange(grid.xmin, grid.xmax, grid.ymin, grid.ymax);
  State.FindValueRange();
  State.ColorCells();
  // A fitted view gives the box its fixed proportions (or keeps the grid's own).
  if (State.Proportions == SceneProportions::GridUnits)
    State.Proportions = SceneProportions::Box;
  map_->Fit();
  FitCamera();
  if (StatusInCaption)
    ShowCameraStatus();
  RenderFrame();
}

void TForm1::FitCamera() {
  // The axes' numbers stand outside the frame box: room for them too.
  const FitBox box = FrameBoxExtent(State.View());
  const CameraPlacement fit = FitCameraPlacement(
      ShowAxes() ? WithLabelRoom(box, kAxisLabelRoom) : box, Camera.CameraPhi + Camera.DragPhi,
      Camera.CameraTheta + Camera.DragTheta, ViewAspect(), Camera.Turntable);
  Camera.CameraR = fit.R;
  Camera.PivotX = fit.PivotX;
  Camera.PivotY = fit.PivotY;
  Camera.PivotZ = fit.PivotZ;
  Camera.CameraX = 0.0f;
  Camera.CameraY = 0.0f;
}

} // namespace psiview
