#pragma once
// The camera state of the view window and the arithmetic of the mouse gestures on
// it: press, rotating and shifting drag steps, releases, wheel zoom and the damped
// free rotation. Pure functions over the state; drawing and the timer stay with the
// caller. Angles in degrees, positions in client pixels.
#include <cstdint>

namespace psiview {

struct CameraState {
  std::int32_t PressX = 0;
  std::int32_t PressY = 0;
  std::int32_t LastX = 0;
  std::int32_t LastY = 0;
  float CameraPhi = 0.0f;
  float CameraTheta = 0.0f;
  float CameraR = 10.0f;
  float DragPhi = 0.0f;
  float DragTheta = 0.0f;
  float CameraX = 0.0f;
  float CameraY = 0.0f;
  float DragX = 0.0f;
  float DragY = 0.0f;
  float SpeedPhi = 0.0f;
  float SpeedTheta = 0.0f;
  // Turning about the plot's own vertical (z) axis: the scene is turned by phi about
  // z, then tilted by theta about the screen's x axis, so z stays upright on the
  // screen. Off: turned about the screen's vertical after the tilt.
  bool Turntable = false;
  // The scene point the camera turns about, which the view centres (the origin,
  // the display window's centre at height 0, unless a fit chose another).
  float PivotX = 0.0f, PivotY = 0.0f, PivotZ = 0.0f;
};

// -1, 0 or +1; 0 for zero and for NaN.
std::int8_t Sign(double value);

// A left or right press at (x, y): remembers the point and zeroes the speeds. The
// caller stops free rotation.
void CameraPress(CameraState &camera, std::int32_t x, std::int32_t y);
// Left drag to (x, y): 5 pixels per degree from the press point; the speeds become
// this step's motion.
void CameraRotateStep(CameraState &camera, std::int32_t x, std::int32_t y);
// Right drag to (x, y): 75 pixels per scene unit from the press point, up is up.
void CameraShiftStep(CameraState &camera, std::int32_t x, std::int32_t y);
// Commits the drag angles and brings each into [0, 360) with at most one correction.
// True when free rotation should start (allowed and the last step was not zero).
bool CameraLeftRelease(CameraState &camera, bool freeRotation);
// Commits the drag shift.
void CameraRightRelease(CameraState &camera);
// One wheel message: x1.1 away from the user (delta > 0), x0.9 towards. A zero delta
// has no direction and changes nothing; returns whether the distance changed.
bool CameraZoomStep(CameraState &camera, int delta);
// Turns the committed angles by one tick of intervalMs at the current speeds.
void CameraAdvanceRotation(CameraState &camera, int intervalMs);
// Takes damping x intervalMs x 0.01 off each speed's magnitude, never past zero.
// True when both speeds fell below 0.01 and were zeroed: free rotation ends. With
// damping <= 0 (or NaN) nothing changes and it never ends.
bool CameraDampRotation(CameraState &camera, float damping, int intervalMs);
// Free rotation over `periods` whole intervals at once: each period turns and then
// damps exactly as one tick of intervalMs did, so a spin whose frames are slow turns
// and slows by the time that passed. Stops early, and returns true, when it ended.
bool CameraSpinPeriods(CameraState &camera, float damping, int intervalMs, std::int64_t periods);

} // namespace psiview
