// The camera fit: boxes of any extent and height, at any window shape and angle,
// land inside the window with the margin and touch it at the tightest side; and
// the projection's depth planes, which follow a camera far away or very near.
#include "glview/CameraFit.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace psiview;

namespace {

constexpr float kStartAspect = 470.0f / 673.0f;

// The largest |x| or |y| of the box's corners in the window (1 = the edge), whether
// every corner lies between the depth planes, and how close the nearest corner
// comes to the near plane (its depth over the plane's).
struct Framing {
  double Reach = 0;
  bool AllInDepth = true;
  double NearestToPlane = 1e300;
};

Framing Frame(const FitBox &b, float phi, float theta, float aspect, float r) {
  CameraState camera;
  camera.CameraPhi = phi;
  camera.CameraTheta = theta;
  camera.CameraR = r;
  Framing f;
  for (double x : {b.X0, b.X1})
    for (double y : {b.Y0, b.Y1})
      for (double z : {b.Z0, b.Z1}) {
        const ProjectedPoint p = ProjectPoint(camera, aspect, x, y, z);
        f.Reach = std::max({f.Reach, std::fabs(p.X), std::fabs(p.Y)});
        f.AllInDepth = f.AllInDepth && p.InDepth;
        f.NearestToPlane = std::min(f.NearestToPlane, p.Depth / FrustumFor(aspect, r).Near);
      }
  return f;
}

TEST(CameraFit, StartProjectionHoldsForOrdinaryDistances) {
  for (float r : {1.0f, 10.0f, 12.1f, 300.0f}) {
    const ViewFrustum f = FrustumFor(kStartAspect, r);
    EXPECT_EQ(f.Right, 0.1) << r;
    EXPECT_EQ(f.Top, 0.1 * static_cast<double>(kStartAspect)) << r;
    EXPECT_EQ(f.Near, 0.3) << r;
    EXPECT_EQ(f.Far, 1000.0) << r;
  }
}

TEST(CameraFit, DepthPlanesFollowAFarOrNearCamera) {
  const ViewFrustum far = FrustumFor(1.0f, 3000.0f);
  EXPECT_DOUBLE_EQ(far.Near, 3.0);
  EXPECT_DOUBLE_EQ(far.Far, 10000.0);
  EXPECT_DOUBLE_EQ(far.Right / far.Near, 0.1 / 0.3); // same angle of view
  const ViewFrustum near = FrustumFor(1.0f, 0.01f);
  EXPECT_NEAR(near.Near, 0.003, 1e-9);
  EXPECT_NEAR(near.Right / near.Near, 0.1 / 0.3, 1e-9);
  // The plane of the origin stays inside at every distance.
  for (float r : {1e-4f, 0.5f, 10.0f, 999.0f, 1500.0f, 1e6f}) {
    const ViewFrustum f = FrustumFor(1.0f, r);
    EXPECT_LT(f.Near, r);
    EXPECT_GT(f.Far, 2 * r);
  }
}

TEST(CameraFit, ProjectionFollowsTheFrameTemplatesTurns) {
  CameraState camera; // R = 10, no turn: x right, y up, z towards the eye
  const ProjectedPoint right = ProjectPoint(camera, 1.0f, 1.0, 0.0, 0.0);
  EXPECT_NEAR(right.X, 0.3 * 1.0 / (10.0 * 0.1), 1e-12);
  EXPECT_NEAR(right.Y, 0.0, 1e-12);
  camera.CameraTheta = -90.0f; // tilted about x: the plot's z axis points up
  EXPECT_NEAR(ProjectPoint(camera, 1.0f, 0.0, 0.0, 1.0).Y, 0.3, 1e-6);
  camera.CameraTheta = 0.0f;
  camera.CameraPhi = 90.0f; // turned about the vertical: z towards the right
  EXPECT_NEAR(ProjectPoint(camera, 1.0f, 0.0, 0.0, 1.0).X, 0.3, 1e-6);
  camera.CameraPhi = 0.0f;
  camera.CameraX = 2.0f; // shifted in the view plane after the turns
  EXPECT_NEAR(ProjectPoint(camera, 1.0f, 0.0, 0.0, 0.0).X, 0.6, 1e-6);
}

struct BoxCase {
  double Width, Depth, ZLo, ZHi;
};

TEST(CameraFit, AnyBoxFitsWithTheMarginAndFillsTheTightestSide) {
  const BoxCase boxes[] = {{1e-3, 1e-3, 0, 6}, {1e-3, 1e-3, 0, 0},    {1, 1, -6, 6},
                           {20, 20, 0, 6},     {62.8, 62.8, -6, 2.4}, {1e4, 1e4, 0, 6},
                           {1e4, 1e-3, -6, 0}, {1e-3, 1e4, 0, 50},    {20, 2, 0, 0}};
  const float aspects[] = {kStartAspect, 1.0f, 1080.0f / 1920.0f, 4.0f, 0.25f};
  const float angles[][2] = {{0, 0}, {30, 300}, {30, -60}, {0, 270}, {45, 10}, {200, 120}};
  for (const BoxCase &c : boxes)
    for (float aspect : aspects)
      for (const auto &a : angles) {
        const FitBox box{-c.Width / 2, c.Width / 2, -c.Depth / 2, c.Depth / 2, c.ZLo, c.ZHi};
        const float r = FitCameraDistance(box, a[0], a[1], aspect);
        const Framing f = Frame(box, a[0], a[1], aspect, r);
        const std::string where = "box " + std::to_string(c.Width) + "x" + std::to_string(c.Depth) +
                                  " z " + std::to_string(c.ZHi) + " aspect " +
                                  std::to_string(aspect) + " phi " + std::to_string(a[0]) +
                                  " theta " + std::to_string(a[1]);
        ASSERT_GT(r, 0.0f) << where;
        EXPECT_TRUE(f.AllInDepth) << where;
        EXPECT_LE(f.Reach, 1.0 - kFitMargin + 1e-5) << where;
        // Fills the tightest side, unless the near plane held the camera back.
        if (f.NearestToPlane > 1.05) {
          EXPECT_GE(f.Reach, 1.0 - kFitMargin - 1e-4) << where;
        }
      }
}

TEST(CameraFit, BoxAlongTheLineOfSightStepsBackToStayInDepth) {
  // 2000 units deep straight towards the eye, 1 wide: the sides alone would put the
  // eye inside the box.
  const FitBox box{-0.5, 0.5, -0.5, 0.5, -1000, 1000};
  const float r = FitCameraDistance(box, 0, 0, 1.0f);
  const Framing f = Frame(box, 0, 0, 1.0f, r);
  EXPECT_TRUE(f.AllInDepth);
  EXPECT_GT(r, 1000.0f);
  EXPECT_LE(f.Reach, 1.0 - kFitMargin + 1e-5);
}

TEST(CameraFit, BoxWithoutExtentGetsTheStartDistance) {
  EXPECT_EQ(FitCameraDistance(FitBox{}, 30, 300, 1.0f), 10.0f);
  const double nan = std::nan("");
  EXPECT_EQ(FitCameraDistance(FitBox{-1, 1, -1, 1, 0, nan}, 30, 300, 1.0f), 10.0f);
  EXPECT_EQ(FitCameraDistance(FitBox{-1, 1, -1, 1, -INFINITY, 0}, 30, 300, 1.0f), 10.0f);
}

} // namespace

// The placed camera, turning about the pivot it chose, frames any box centred: the
// picture's extremes are alike on opposite sides, one pair of sides touches the
// margin, and the whole box stays inside; the turntable keeps the box's vertical
// axis through the pivot upright.
TEST(CameraFit, PlacementCentresTheBoxsPicture) {
  const FitBox boxes[] = {
      {-8, 8, -8, 8, 0, 6},  {-8, 8, -8, 8, -6, 0},           {-8, 8, -8, 8, -6, 6},
      {-8, 8, -2, 2, 0, 50}, {-1e-3, 1e-3, 0, 2e-3, 0, 1e-3}, {100, 140, -3, 5, -1, 2}};
  const float angles[][2] = {{30, 300}, {0, 300}, {90, 300}, {200, 340}, {30, 10}, {0, 0}};
  for (const FitBox &box : boxes)
    for (const bool turntable : {false, true})
      for (const auto &a : angles)
        for (const float aspect : {kStartAspect, 1.0f, 2.0f}) {
          const CameraPlacement p = FitCameraPlacement(box, a[0], a[1], aspect, turntable);
          CameraState camera;
          camera.CameraPhi = a[0];
          camera.CameraTheta = a[1];
          camera.CameraR = p.R;
          camera.Turntable = turntable;
          camera.PivotX = p.PivotX;
          camera.PivotY = p.PivotY;
          camera.PivotZ = p.PivotZ;
          double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
          for (double x : {box.X0, box.X1})
            for (double y : {box.Y0, box.Y1})
              for (double z : {box.Z0, box.Z1}) {
                const ProjectedPoint q = ProjectPoint(camera, aspect, x, y, z);
                ASSERT_TRUE(q.InDepth);
                x0 = std::min(x0, q.X);
                x1 = std::max(x1, q.X);
                y0 = std::min(y0, q.Y);
                y1 = std::max(y1, q.Y);
              }
          const std::string where = "phi " + std::to_string(a[0]) + " theta " +
                                    std::to_string(a[1]) + " turntable " +
                                    std::to_string(turntable) + " aspect " + std::to_string(aspect);
          const double reach = std::max({-x0, x1, -y0, y1});
          EXPECT_LE(reach, 1.0 - kFitMargin + 1e-4) << where;
          EXPECT_NEAR(x0 + x1, 0.0, 2e-3) << where;
          EXPECT_NEAR(y0 + y1, 0.0, 2e-3) << where;
          if (turntable) {
            const ProjectedPoint lo = ProjectPoint(camera, aspect, p.PivotX, p.PivotY, box.Z0);
            const ProjectedPoint hi = ProjectPoint(camera, aspect, p.PivotX, p.PivotY, box.Z1);
            EXPECT_NEAR(lo.X, 0.0, 1e-6) << where;
            EXPECT_NEAR(hi.X, 0.0, 1e-6) << where;
          }
        }
}
