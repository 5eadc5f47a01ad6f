/*
 * Builds and multiplies the column-major 4x4 matrices of the fixed pipeline in double precision,
 * and takes an object point through them to window coordinates.
 */
#include "render/Matrices.h"

namespace psiview::render {

Matrix4 IdentityMatrix() {
  return Matrices{}.ModelView;
}

// Element (row, col) sits at col * 4 + row. The product applies b first, then a, so ToWindow
// passes the projection as a.
Matrix4 Multiply(const Matrix4 &a, const Matrix4 &b) {
  Matrix4 r{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      double s = 0;
      for (int k = 0; k < 4; ++k)
        s += a[k * 4 + row] * b[col * 4 + k];
      r[col * 4 + row] = s;
    }
  return r;
}

Matrix4 OrthographicMatrix(double left, double right, double bottom, double top, double nearZ,
                           double farZ) {
  Matrix4 m{};
  m[0] = 2 / (right - left);
  m[5] = 2 / (top - bottom);
  // Eye z runs negative ahead: with near 1 and far 3, m[10] is -1 and m[14] is -2, so z -1 gives
  // -1 and z -3 gives 1.
  m[10] = -2 / (farZ - nearZ);
  m[12] = -(right + left) / (right - left);
  m[13] = -(top + bottom) / (top - bottom);
  m[14] = -(farZ + nearZ) / (farZ - nearZ);
  m[15] = 1;
  return m;
}

Matrix4 FrustumMatrix(double left, double right, double bottom, double top, double nearZ,
                      double farZ) {
  Matrix4 m{};
  m[0] = 2 * nearZ / (right - left);
  m[5] = 2 * nearZ / (top - bottom);
  m[8] = (right + left) / (right - left);
  m[9] = (top + bottom) / (top - bottom);
  m[10] = -(farZ + nearZ) / (farZ - nearZ);
  m[11] = -1;
  m[14] = -2 * farZ * nearZ / (farZ - nearZ);
  return m;
}

WindowPosition ToWindow(const Matrices &m, double x, double y, double z) {
  const Matrix4 t = Multiply(m.Projection, m.ModelView);
  double c[4];
  for (int row = 0; row < 4; ++row)
    c[row] = t[row] * x + t[4 + row] * y + t[8 + row] * z + t[12 + row];
  WindowPosition w;
  w.Visible = c[3] > 0;
  // No division is possible here: the position stays 0, 0, 0 and Visible false.
  if (c[3] == 0)
    return w;
  const double nx = c[0] / c[3], ny = c[1] / c[3], nz = c[2] / c[3];
  w.X = m.Viewport[0] + (nx + 1) * 0.5 * m.Viewport[2];
  w.Y = m.Viewport[1] + (ny + 1) * 0.5 * m.Viewport[3];
  w.Z = (nz + 1) * 0.5;
  return w;
}

} // namespace psiview::render
