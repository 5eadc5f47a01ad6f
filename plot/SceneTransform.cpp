/*
 * Maps scene points to window pixels and back. Projecting applies model-view, then projection,
 * then the divide by w and the viewport; unprojecting undoes the viewport step first and then
 * applies the inverse of both matrices at once. Matrices are column-major throughout, with element
 * (row, col) at col * 4 + row.
 */
#include "plot/SceneTransform.h"

#include <cmath>

namespace psiview {

namespace {

using Matrix = std::array<double, 16>;

// The product a * b applies b first, so the projection must be the left factor.
Matrix Multiply(const Matrix &a, const Matrix &b) {
  Matrix r{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      double s = 0;
      for (int k = 0; k < 4; ++k)
        s += a[k * 4 + row] * b[col * 4 + k];
      r[col * 4 + row] = s;
    }
  return r;
}

std::array<double, 4> Apply(const Matrix &m, const std::array<double, 4> &v) {
  std::array<double, 4> r{};
  for (int row = 0; row < 4; ++row)
    r[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
  return r;
}

// Gauss-Jordan with partial pivoting; false for a singular matrix.
bool Invert(const Matrix &m, Matrix &inv) {
  // The left half starts as m, written row by row, and the right half as the identity; the steps
  // that turn the left into the identity turn the right into the inverse.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m[c * 4 + r];
      a[r][c + 4] = r == c ? 1 : 0;
    }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
        pivot = r;
    // Negated so that a NaN pivot fails as well as a zero one.
    if (!(std::fabs(a[pivot][c]) > 0))
      return false;
    for (int k = 0; k < 8; ++k)
      std::swap(a[c][k], a[pivot][k]);
    const double d = a[c][c];
    for (int k = 0; k < 8; ++k)
      a[c][k] /= d;
    // Rows above the pivot are cleared too, so no back substitution is needed.
    for (int r = 0; r < 4; ++r)
      if (r != c) {
        const double f = a[r][c];
        for (int k = 0; k < 8; ++k)
          a[r][k] -= f * a[c][k];
      }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      inv[c * 4 + r] = a[r][c + 4];
  return true;
}

} // namespace

WindowPoint ProjectToWindow(const SceneTransform &t, double x, double y, double z) {
  const std::array<double, 4> eye = Apply(t.ModelView, {x, y, z, 1});
  const std::array<double, 4> clip = Apply(t.Projection, eye);
  WindowPoint p;
  if (!(clip[3] > 0))
    return p; // behind the eye
  const double nx = clip[0] / clip[3], ny = clip[1] / clip[3], nz = clip[2] / clip[3];
  p.X = t.Viewport[0] + (nx + 1) * 0.5 * t.Viewport[2];
  p.Y = t.Viewport[1] + (ny + 1) * 0.5 * t.Viewport[3];
  p.Depth = (nz + 1) * 0.5;
  // Only depth is tested against the view's limits: a point beside the viewport still counts as
  // visible.
  p.Visible = std::isfinite(p.X) && std::isfinite(p.Y) && nz >= -1 && nz <= 1;
  return p;
}

bool UnprojectFromWindow(const SceneTransform &t, double wx, double wy, double depth,
                         std::array<double, 3> &out) {
  if (t.Viewport[2] <= 0 || t.Viewport[3] <= 0)
    return false;
  Matrix inv;
  if (!Invert(Multiply(t.Projection, t.ModelView), inv))
    return false;
  // Undoes the viewport mapping: in a viewport 800 wide starting at 0, wx 400 gives 0 and wx 800
  // gives 1.
  const std::array<double, 4> ndc = {(wx - t.Viewport[0]) / t.Viewport[2] * 2 - 1,
                                     (wy - t.Viewport[1]) / t.Viewport[3] * 2 - 1, depth * 2 - 1,
                                     1};
  const std::array<double, 4> p = Apply(inv, ndc);
  // With w at 0 there is no finite point to divide out; out is left as it was.
  if (!(std::fabs(p[3]) > 0))
    return false;
  out = {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
  return true;
}

} // namespace psiview
