#pragma once
// The fixed pipeline's transform as plain numbers: model-view and projection
// (column-major, as OpenGL keeps them) and the viewport, with the few operations
// the recording backend needs to place what it records in the window.
#include <array>

namespace psiview::render {

using Matrix4 = std::array<double, 16>;

struct Matrices {
  Matrix4 ModelView{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Matrix4 Projection{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::array<int, 4> Viewport{0, 0, 0, 0};
  friend bool operator==(const Matrices &, const Matrices &) = default;
};

Matrix4 IdentityMatrix();
Matrix4 Multiply(const Matrix4 &a, const Matrix4 &b);
// The matrices glOrtho and glFrustum multiply by.
Matrix4 OrthographicMatrix(double left, double right, double bottom, double top, double nearZ,
                           double farZ);
Matrix4 FrustumMatrix(double left, double right, double bottom, double top, double nearZ,
                      double farZ);

// Window position of an object point (y up from the lower edge, depth 0..1);
// Visible is false behind the eye.
struct WindowPosition {
  double X = 0, Y = 0, Z = 0;
  bool Visible = false;
};
WindowPosition ToWindow(const Matrices &m, double x, double y, double z);

} // namespace psiview::render
