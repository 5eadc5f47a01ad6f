/*
 * Turns window sizes and pointer input into a frame and a camera. Layout has to come before the
 * pointer calls, since it sets the frame and the scale limits that Wheel works within. Drags and
 * wheel steps mark the camera as moved, and the next Layout reads that mark to choose between
 * rescaling the camera and fitting it anew.
 */
#include "map/MapController.h"

#include <cmath>

namespace psiview {

namespace {

bool SameExtent(const DataRect &a, const DataRect &b) {
  return a.X0 == b.X0 && a.X1 == b.X1 && a.Y0 == b.Y0 && a.Y1 == b.Y1;
}

} // namespace

void MapController::Layout(const MapLattice &lattice, const MapRoom &room, int width, int height) {
  const DataRect extent = lattice.Empty() ? DataRect{} : lattice.Extent();
  const PixelRect frame = FitFrame(extent, width, height, room);
  const bool sameExtent = laid_ && SameExtent(extent, extent_);
  const double oldWidth = frame_.X1 - frame_.X0;
  const MapCamera fitted = FitCamera(extent, frame);
  fitScale_ = fitted.Scale;
  maxScale_ = lattice.Empty() ? fitScale_ : MaxMapScale(fitScale_, lattice);
  // A frame widening from 400 to 600 pixels multiplies the scale by 1.5; the centre is in data
  // units and stays put.
  if (sameExtent && moved_ && oldWidth > 0) {
    // The same part of the map stays in view as the frame grows or shrinks.
    camera_.Scale *= (frame.X1 - frame.X0) / oldWidth;
  } else {
    camera_ = fitted;
    moved_ = false;
  }
  frame_ = frame;
  extent_ = extent;
  laid_ = true;
}

void MapController::Fit() {
  camera_ = FitCamera(extent_, frame_);
  moved_ = false;
}

void MapController::Press(double px, double py) {
  dragging_ = true;
  lastX_ = px;
  lastY_ = py;
}

void MapController::Move(double px, double py) {
  if (!dragging_)
    return;
  if (px != lastX_ || py != lastY_) {
    PanBy(camera_, px - lastX_, py - lastY_);
    moved_ = true;
  }
  lastX_ = px;
  lastY_ = py;
}

void MapController::Release() {
  dragging_ = false;
}

void MapController::Wheel(double px, double py, double steps) {
  if (steps == 0 || !std::isfinite(steps))
    return;
  // The power makes steps in and out cancel: 1 step gives 1.25, -1 gives 0.8.
  ZoomAbout(camera_, frame_, px, py, std::pow(kWheelFactor, steps), MinMapScale(fitScale_),
            maxScale_);
  moved_ = true;
}

} // namespace psiview
