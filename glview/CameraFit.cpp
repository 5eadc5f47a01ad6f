#include "glview/CameraFit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace psiview {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNearR = 1.0;  // below this distance the planes scale with it
constexpr double kFarR = 300.0; // above this one as well

struct Point {
  double x, y, z;
};

// glRotatef(phi, 0, 1, 0) after glRotatef(theta, 1, 0, 0), applied to p; for the
// turntable glRotatef(theta, 1, 0, 0) after glRotatef(phi, 0, 0, 1).
Point Turn(const Point &p, double phiDeg, double thetaDeg, bool turntable = false) {
  const double t = thetaDeg * kPi / 180.0, f = phiDeg * kPi / 180.0;
  if (turntable) {
    const double x1 = p.x * std::cos(f) - p.y * std::sin(f);
    const double y1 = p.x * std::sin(f) + p.y * std::cos(f);
    return {x1, y1 * std::cos(t) - p.z * std::sin(t), y1 * std::sin(t) + p.z * std::cos(t)};
  }
  const double y1 = p.y * std::cos(t) - p.z * std::sin(t);
  const double z1 = p.y * std::sin(t) + p.z * std::cos(t);
  return {p.x * std::cos(f) + z1 * std::sin(f), y1, -p.x * std::sin(f) + z1 * std::cos(f)};
}

std::array<Point, 8> Corners(const FitBox &b) {
  return {{{b.X0, b.Y0, b.Z0},
           {b.X1, b.Y0, b.Z0},
           {b.X0, b.Y1, b.Z0},
           {b.X1, b.Y1, b.Z0},
           {b.X0, b.Y0, b.Z1},
           {b.X1, b.Y0, b.Z1},
           {b.X0, b.Y1, b.Z1},
           {b.X1, b.Y1, b.Z1}}};
}

// Every corner (turned, eye depth r - z) between the planes, with a little room.
bool InDepth(const std::array<Point, 8> &turned, float aspect, double r) {
  const ViewFrustum f = FrustumFor(aspect, static_cast<float>(r));
  for (const Point &p : turned) {
    const double depth = r - p.z;
    if (!(depth >= f.Near * 1.01 && depth <= f.Far * 0.99))
      return false;
  }
  return true;
}

} // namespace

ViewFrustum FrustumFor(float aspect, float cameraR) {
  const double a = aspect > 0.0f ? aspect : 1.0;
  const double r = cameraR;
  double k = 1.0;
  if (r > kFarR)
    k = r / kFarR;
  else if (r > 0.0 && r < kNearR)
    k = r / kNearR;
  ViewFrustum f;
  f.Right = 0.1 * k;
  f.Top = 0.1 * static_cast<double>(static_cast<float>(a)) * k;
  f.Near = 0.3 * k;
  f.Far = 1000.0 * k;
  return f;
}

ProjectedPoint ProjectPoint(const CameraState &camera, float aspect, double x, double y, double z) {
  const Point p =
      Turn({x, y, z - camera.PivotZ}, static_cast<double>(camera.CameraPhi) + camera.DragPhi,
           static_cast<double>(camera.CameraTheta) + camera.DragTheta, camera.Turntable);
  const double ex = p.x + camera.CameraX + camera.DragX;
  const double ey = p.y + camera.CameraY + camera.DragY;
  const double depth = camera.CameraR - p.z; // distance in front of the eye
  const ViewFrustum f = FrustumFor(aspect, camera.CameraR);
  ProjectedPoint out;
  out.Depth = depth;
  out.InDepth = depth >= f.Near && depth <= f.Far;
  if (depth > 0) {
    out.X = f.Near * ex / (depth * f.Right);
    out.Y = f.Near * ey / (depth * f.Top);
  }
  return out;
}

float FitCameraDistance(const FitBox &box, float phi, float theta, float aspect, bool turntable) {
  for (double v : {box.X0, box.X1, box.Y0, box.Y1, box.Z0, box.Z1})
    if (!std::isfinite(v))
      return 10.0f; // no extent to fit
  std::array<Point, 8> turned = Corners(box);
  for (Point &p : turned)
    p = Turn(p, phi, theta, turntable);
  // The frustum's slopes do not depend on the distance, so each corner asks for
  // r >= z + |x| / (slope x share) across and the same upwards.
  const ViewFrustum unit = FrustumFor(aspect, 10.0f);
  const double share = 1.0 - kFitMargin;
  const double slopeX = unit.Right / unit.Near * share, slopeY = unit.Top / unit.Near * share;
  double r = 0.0;
  bool extent = false;
  for (const Point &p : turned) {
    r = std::max({r, p.z + std::fabs(p.x) / slopeX, p.z + std::fabs(p.y) / slopeY});
    extent = extent || p.x != 0.0 || p.y != 0.0;
  }
  if (!extent || !std::isfinite(r))
    return 10.0f;
  // A box deep along the line of sight may reach a depth plane: step back until it
  // does not, just past the near plane, else in small steps for the far one (the
  // planes move with the distance beyond the start range).
  double nearest = turned[0].z;
  for (const Point &p : turned)
    nearest = std::max(nearest, p.z);
  for (int i = 0; i < 2000 && !InDepth(turned, aspect, r); ++i) {
    const double pastNear = nearest + 1.011 * FrustumFor(aspect, static_cast<float>(r)).Near;
    r = r < pastNear ? pastNear : r * 1.02;
  }
  return static_cast<float>(r);
}

} // namespace psiview

namespace psiview {

CameraPlacement FitCameraPlacement(const FitBox &box, float phi, float theta, float aspect,
                                   bool turntable) {
  CameraPlacement placement;
  const double mid = (box.Z0 + box.Z1) * 0.5;
  if (!std::isfinite(mid))
    return placement;
  placement.PivotZ = static_cast<float>(mid);
  FitBox around = box;
  around.Z0 -= placement.PivotZ;
  around.Z1 -= placement.PivotZ;
  placement.R = FitCameraDistance(around, phi, theta, aspect, turntable);
  return placement;
}

} // namespace psiview
