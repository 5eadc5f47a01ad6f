#pragma once

namespace psiview {
// 3-vector helpers for surface normals. Each component is computed in double
// precision and stored as float; results go to the caller's output vector.

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// out = b - a: the vector from a to b.
Vec3 &VectorDiff(const Vec3 &a, const Vec3 &b, Vec3 &out);
// out = u x v (right-handed); out must not alias u or v.
Vec3 &CrossProduct(const Vec3 &u, const Vec3 &v, Vec3 &out);
// In place. A zero vector has no direction and is returned unchanged.
Vec3 &Normalize(Vec3 &v);
// Unit normal along (p2 - p1) x (p3 - p1); zero for collinear points.
Vec3 &TriangleNormal(const Vec3 &p1, const Vec3 &p2, const Vec3 &p3, Vec3 &out);

} // namespace psiview
