#include "glview/Glwektory.h"

#include <cmath>

namespace psiview {

Vec3 &VectorDiff(const Vec3 &a, const Vec3 &b, Vec3 &out) {
  out.x = static_cast<float>(static_cast<double>(b.x) - a.x);
  out.y = static_cast<float>(static_cast<double>(b.y) - a.y);
  out.z = static_cast<float>(static_cast<double>(b.z) - a.z);
  return out;
}

Vec3 &CrossProduct(const Vec3 &u, const Vec3 &v, Vec3 &out) {
  const double ux = u.x, uy = u.y, uz = u.z, vx = v.x, vy = v.y, vz = v.z;
  out.x = static_cast<float>(uy * vz - uz * vy);
  out.y = static_cast<float>(-(ux * vz - uz * vx));
  out.z = static_cast<float>(ux * vy - uy * vx);
  return out;
}

Vec3 &Normalize(Vec3 &v) {
  // The squared length is summed in float, its root taken in double and stored as
  // float, so results match the established normals bit for bit.
  const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
  const float length = static_cast<float>(std::sqrt(static_cast<double>(squared)));
  if (!(length > 0.0f) || !std::isfinite(length))
    return v; // zero (or unusable) length: no direction, leave it as it is
  v.x = static_cast<float>(static_cast<double>(v.x) / length);
  v.y = static_cast<float>(static_cast<double>(v.y) / length);
  v.z = static_cast<float>(static_cast<double>(v.z) / length);
  return v;
}

Vec3 &TriangleNormal(const Vec3 &p1, const Vec3 &p2, const Vec3 &p3, Vec3 &out) {
  Vec3 a, b;
  VectorDiff(p1, p2, a);
  VectorDiff(p1, p3, b);
  CrossProduct(a, b, out);
  return Normalize(out);
}

} // namespace psiview
