#pragma once
// The map's pan and zoom as the pointer drives them: the frame laid out for the
// window, the camera fitted to the lattice until the user moves it, a drag that
// shifts the map with the pointer, the wheel zooming about the pointer, Home
// fitting again. Pixels as the layout counts them (y up). Plain C++.
#include "map/MapFurniture.h"

namespace psiview {

class MapController {
public:
  // One wheel step zooms by this factor.
  static constexpr double kWheelFactor = 1.25;

  // The frame for a window of width x height; the camera fitted when the lattice's
  // extent changed or the user has not moved the map, else kept (its scale
  // following the frame's size).
  void Layout(const MapLattice &lattice, const MapRoom &room, int width, int height);
  void Fit();

  // A drag: press, then moves; each move shifts the map by the pointer's travel.
  void Press(double px, double py);
  void Move(double px, double py);
  void Release();
  bool Dragging() const { return dragging_; }
  // Wheel steps (> 0: in) about the pointer.
  void Wheel(double px, double py, double steps);

  const MapCamera &Camera() const { return camera_; }
  const PixelRect &Frame() const { return frame_; }
  bool Moved() const { return moved_; } // by the user, since the last fit

private:
  MapCamera camera_;
  PixelRect frame_;
  DataRect extent_;
  double fitScale_ = 1, maxScale_ = 1;
  bool laid_ = false, moved_ = false, dragging_ = false;
  double lastX_ = 0, lastY_ = 0;
};

} // namespace psiview
