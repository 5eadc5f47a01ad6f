/*
 * Turns mouse gestures and timer ticks into changes of one CameraState. A press sets the anchor,
 * drag steps overwrite the Drag fields with the whole offset from it, and a release adds them to
 * the committed values and clears them. The speeds left by the last rotating step then drive the
 * spin, in which each period turns first and damps second.
 */
#include "glview/Camera.h"

#include <cmath>

namespace psiview {

// Intermediate results are taken in long double and stored as float, so the numbers
// match the established behaviour to the last bit (e.g. two zoom-outs give exactly
// the float nearest 12.1).

std::int8_t Sign(double value) {
  // Written with comparisons rather than value / |value|: an infinity would give
  // NaN there, and NaN must not reach an integer conversion.
  if (value > 0.0)
    return 1;
  if (value < 0.0)
    return -1;
  return 0;
}

void CameraPress(CameraState &camera, std::int32_t x, std::int32_t y) {
  camera.PressX = x;
  camera.PressY = y;
  camera.LastX = x;
  camera.LastY = y;
  camera.SpeedPhi = 0.0f;
  camera.SpeedTheta = 0.0f;
}

void CameraRotateStep(CameraState &camera, std::int32_t x, std::int32_t y) {
  // Widened before subtracting, as two 32-bit coordinates can differ by more than 32 bits hold. A
  // drag from x = 100 to 150 gives DragPhi 10, however many steps it took.
  const std::int64_t dx = std::int64_t{x} - camera.PressX;
  const std::int64_t dy = std::int64_t{y} - camera.PressY;
  camera.DragPhi = static_cast<float>(static_cast<long double>(dx) / 5.0f);
  camera.DragTheta = static_cast<float>(static_cast<long double>(dy) / 5.0f);
  // Must run before LastX and LastY move on, or both speeds would be zero.
  camera.SpeedPhi = static_cast<float>(std::int64_t{x} - camera.LastX);
  camera.SpeedTheta = static_cast<float>(std::int64_t{y} - camera.LastY);
  camera.LastX = x;
  camera.LastY = y;
}

void CameraShiftStep(CameraState &camera, std::int32_t x, std::int32_t y) {
  const std::int64_t dx = std::int64_t{x} - camera.PressX;
  // Operands are swapped against dx because client y grows downwards.
  const std::int64_t dy = std::int64_t{camera.PressY} - y;
  camera.DragX = static_cast<float>(static_cast<long double>(dx) / 75.0f);
  camera.DragY = static_cast<float>(static_cast<long double>(dy) / 75.0f);
}

namespace {
// Corrects by one turn at most: 370 becomes 10, but 725 only 365.
void NormaliseOnce(float &angle) {
  if (angle >= 360.0f)
    angle -= 360.0f;
  if (angle < 0.0f)
    angle += 360.0f;
}
} // namespace

bool CameraLeftRelease(CameraState &camera, bool freeRotation) {
  camera.CameraPhi += camera.DragPhi;
  camera.CameraTheta += camera.DragTheta;
  camera.DragPhi = 0.0f;
  camera.DragTheta = 0.0f;
  NormaliseOnce(camera.CameraPhi);
  NormaliseOnce(camera.CameraTheta);
  return freeRotation && (camera.SpeedPhi != 0.0f || camera.SpeedTheta != 0.0f);
}

void CameraRightRelease(CameraState &camera) {
  camera.CameraX += camera.DragX;
  camera.CameraY += camera.DragY;
  camera.DragX = 0.0f;
  camera.DragY = 0.0f;
}

bool CameraZoomStep(CameraState &camera, int delta) {
  if (delta == 0)
    return false;
  const int s = delta > 0 ? 1 : -1;
  // The two factors are not inverses: 10 goes to 11, then back to 9.9.
  camera.CameraR = static_cast<float>((s / 10.0L + 1.0L) * camera.CameraR);
  return true;
}

void CameraAdvanceRotation(CameraState &camera, int intervalMs) {
  const long double t = intervalMs;
  // Speed 5 over 20 ms turns by 5 x 20 x 0.01 = 1 degree. The angle is not wrapped here.
  camera.CameraPhi = static_cast<float>(camera.CameraPhi + t * camera.SpeedPhi * 0.01L);
  camera.CameraTheta = static_cast<float>(camera.CameraTheta + t * camera.SpeedTheta * 0.01L);
}

namespace {
void DampSpeed(float &speed, float damping, int intervalMs) {
  // The step carries the speed's sign, so subtracting it shrinks either direction. Damping 0.5
  // over 20 ms takes off 0.1.
  float step =
      static_cast<float>(Sign(speed) * static_cast<long double>(damping) * intervalMs * 0.01L);
  if (std::fabs(speed) < std::fabs(step))
    step = speed; // land on zero rather than change direction
  speed -= step;
}
} // namespace

bool CameraDampRotation(CameraState &camera, float damping, int intervalMs) {
  if (!(damping > 0.0f))
    return false;
  DampSpeed(camera.SpeedPhi, damping, intervalMs);
  DampSpeed(camera.SpeedTheta, damping, intervalMs);
  // Both must be slow: one axis at rest waits for the other.
  if (std::fabs(camera.SpeedPhi) < 0.01L && std::fabs(camera.SpeedTheta) < 0.01L) {
    camera.SpeedPhi = 0.0f;
    camera.SpeedTheta = 0.0f;
    return true;
  }
  return false;
}

bool CameraSpinPeriods(CameraState &camera, float damping, int intervalMs, std::int64_t periods) {
  for (std::int64_t i = 0; i < periods; ++i) {
    CameraAdvanceRotation(camera, intervalMs);
    if (CameraDampRotation(camera, damping, intervalMs))
      return true;
  }
  return false;
}

} // namespace psiview
