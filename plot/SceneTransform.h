#pragma once
// The transform a frame drew the scene with (model-view, projection, viewport), and
// the mapping between scene points and window pixels (y up from the lower edge,
// depth 0..1 as the depth buffer holds it). Plain C++.
#include <array>

namespace psiview {

struct SceneTransform {
  std::array<double, 16> ModelView{}; // column-major, as OpenGL returns them
  std::array<double, 16> Projection{};
  std::array<int, 4> Viewport{};
  bool Valid = false;
};

struct WindowPoint {
  double X = 0, Y = 0, Depth = 0;
  bool Visible = false; // in front of the eye and inside the depth range
};

WindowPoint ProjectToWindow(const SceneTransform &t, double x, double y, double z);

// The scene point seen at window pixel (wx, wy) with the depth-buffer value depth;
// false when the transform cannot be inverted.
bool UnprojectFromWindow(const SceneTransform &t, double wx, double wy, double depth,
                         std::array<double, 3> &out);

} // namespace psiview
