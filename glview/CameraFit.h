#pragma once
// The projection's frustum for a window shape and camera distance, where a point of
// the scene lands in the window under the frame template's camera, and the camera
// distance at which a box around the origin fills the window with a margin. Plain
// arithmetic: no GL.
#include "glview/Camera.h"

namespace psiview {

// glFrustum(-Right, Right, -Top, Top, Near, Far).
struct ViewFrustum {
  double Right = 0.1, Top = 0.1, Near = 0.3, Far = 1000.0;
};

// The start projection (-0.1..0.1 wide, 0.1 x aspect high, 0.3 to 1000 deep) for
// distances from 1 to 300. Farther or nearer, all six planes scale with the
// distance: the picture keeps its angles, and a plot seen from far away (a wide
// grid) or from very close (a narrow one) is not cut off by the depth planes.
// aspect = client height / width; a value that is not > 0 counts as 1.
ViewFrustum FrustumFor(float aspect, float cameraR);

// A box in scene coordinates (the frame box: display window around the origin and
// the walls' height).
struct FitBox {
  double X0 = 0, X1 = 0, Y0 = 0, Y1 = 0, Z0 = 0, Z1 = 0;
};

// Share of the window's half-width and half-height kept free at its edges.
constexpr double kFitMargin = 0.06;

// A point of the scene in normalised device coordinates (-1..1 across the window,
// y up) under the camera, with committed and drag values, turn order and pivot as
// the frame template applies them; its distance in front of the eye, and InDepth when that lies
// between the near and far planes.
struct ProjectedPoint {
  double X = 0, Y = 0;
  double Depth = 0;
  bool InDepth = false;
};
ProjectedPoint ProjectPoint(const CameraState &camera, float aspect, double x, double y, double z);

// The camera distance R at which every corner of box, turned by phi and theta
// (degrees, as the frame template turns the scene) and not shifted, lands inside
// the window with kFitMargin at the tightest side, and lies between the depth
// planes of FrustumFor(aspect, R). Where the near plane would cut the box (a tall
// narrow box seen from above) the camera steps back just past it, and the box
// fills less. A box of no extent, or with a bound that is not finite, gets the
// start distance 10.
float FitCameraDistance(const FitBox &box, float phi, float theta, float aspect,
                        bool turntable = false);

// A fitted camera: the nearest distance at which the box, turned by phi and theta,
// fits the window with kFitMargin at the tightest side when its picture is centred,
// and the pivot that centres it there (the middle of the box's height, moved in the
// view plane); the depth planes as for FitCameraDistance. A box of no extent or
// with a bound that is not finite gets the start distance and the origin.
struct CameraPlacement {
  float R = 10.0f;
  float PivotX = 0.0f, PivotY = 0.0f, PivotZ = 0.0f;
};
CameraPlacement FitCameraPlacement(const FitBox &box, float phi, float theta, float aspect,
                                   bool turntable);

} // namespace psiview
