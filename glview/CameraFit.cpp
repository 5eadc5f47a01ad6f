#include "glview/CameraFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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
      Turn({x - camera.PivotX, y - camera.PivotY, z - camera.PivotZ},
           static_cast<double>(camera.CameraPhi) + camera.DragPhi,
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

namespace {

// Turn's inverse: the scene direction of an eye-space vector.
Point TurnBack(const Point &p, double phiDeg, double thetaDeg, bool turntable) {
  const double t = -thetaDeg * kPi / 180.0, f = -phiDeg * kPi / 180.0;
  auto aboutX = [t](const Point &q) {
    return Point{q.x, q.y * std::cos(t) - q.z * std::sin(t), q.y * std::sin(t) + q.z * std::cos(t)};
  };
  if (turntable) {
    const Point q = aboutX(p);
    return {q.x * std::cos(f) - q.y * std::sin(f), q.x * std::sin(f) + q.y * std::cos(f), q.z};
  }
  const Point q = {p.x * std::cos(f) + p.z * std::sin(f), p.y,
                   -p.x * std::sin(f) + p.z * std::cos(f)};
  return aboutX(q);
}

// The shift in x (or y) at which the points' picture, seen from distance r, reaches
// as far out on one side as on the other: the sum of the projected extremes grows
// with the shift, so halving finds it.
double CentringShift(const std::array<Point, 8> &turned, double r, bool alongX) {
  auto imbalance = [&](double shift) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const Point &p : turned) {
      const double q = ((alongX ? p.x : p.y) + shift) / (r - p.z);
      lo = std::min(lo, q);
      hi = std::max(hi, q);
    }
    return lo + hi;
  };
  double span = 0;
  for (const Point &p : turned)
    span = std::max(span, std::fabs(alongX ? p.x : p.y));
  double a = -2 * span - 1, b = 2 * span + 1;
  for (int i = 0; i < 200 && a < b; ++i) {
    const double m = (a + b) * 0.5;
    if (m == a || m == b)
      break;
    (imbalance(m) < 0 ? a : b) = m;
  }
  return (a + b) * 0.5;
}

// The least r at which some shift fits every point between the sides: for each
// pair, 2 slope r >= slope (z_i + z_j) + |c_i - c_j|.
double CentredDistance(const std::array<Point, 8> &turned, double slope, bool alongX) {
  double r = 0;
  for (const Point &a : turned)
    for (const Point &b : turned) {
      const double ca = alongX ? a.x : a.y, cb = alongX ? b.x : b.y;
      r = std::max(r, (a.z + b.z) * 0.5 + std::fabs(ca - cb) / (2 * slope));
    }
  return r;
}

} // namespace

CameraPlacement FitCameraPlacement(const FitBox &box, float phi, float theta, float aspect,
                                   bool turntable) {
  CameraPlacement placement;
  for (double v : {box.X0, box.X1, box.Y0, box.Y1, box.Z0, box.Z1})
    if (!std::isfinite(v))
      return placement;
  const Point centre = {(box.X0 + box.X1) * 0.5, (box.Y0 + box.Y1) * 0.5, (box.Z0 + box.Z1) * 0.5};
  FitBox around = box;
  around.X0 -= centre.x;
  around.X1 -= centre.x;
  around.Y0 -= centre.y;
  around.Y1 -= centre.y;
  around.Z0 -= centre.z;
  around.Z1 -= centre.z;
  std::array<Point, 8> turned = Corners(around);
  bool extent = false;
  for (Point &p : turned) {
    p = Turn(p, phi, theta, turntable);
    extent = extent || p.x != 0.0 || p.y != 0.0;
  }
  if (!extent)
    return placement;
  const ViewFrustum unit = FrustumFor(aspect, 10.0f);
  const double share = 1.0 - kFitMargin;
  const double slopeX = unit.Right / unit.Near * share, slopeY = unit.Top / unit.Near * share;
  double r =
      std::max(CentredDistance(turned, slopeX, true), CentredDistance(turned, slopeY, false));
  if (!std::isfinite(r))
    return placement;
  double nearest = turned[0].z;
  for (const Point &p : turned)
    nearest = std::max(nearest, p.z);
  for (int i = 0; i < 2000 && !InDepth(turned, aspect, r); ++i) {
    const double pastNear = nearest + 1.011 * FrustumFor(aspect, static_cast<float>(r)).Near;
    r = r < pastNear ? pastNear : r * 1.02;
  }
  // The picture's centre shift in the eye's plane, made a move of the pivot: the
  // camera then also turns about the point it centres.
  const Point shift = {CentringShift(turned, r, true), CentringShift(turned, r, false), 0};
  const Point back = TurnBack({-shift.x, -shift.y, 0}, phi, theta, turntable);
  placement.R = static_cast<float>(r);
  placement.PivotX = static_cast<float>(centre.x + back.x);
  placement.PivotY = static_cast<float>(centre.y + back.y);
  placement.PivotZ = static_cast<float>(centre.z + back.z);
  return placement;
}

} // namespace psiview
