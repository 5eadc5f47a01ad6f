// The camera arithmetic against real Mesa frames of the base window: ProjectPoint
// agrees with GL's own matrices, and a camera far away or very near still shows a
// plot of matching size, which the fixed depth planes would cut away.
#include "TestVistor.h"

#include "glview/CameraFit.h"
#include "tests/support/GlRequirement.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <array>
#include <gtest/gtest.h>
#include <memory>

using namespace psiview;

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 150;

class CameraFitGl : public testing::Test {
protected:
  void SetUp() override {
    if (!GlContextAvailable())
      PSIVIEW_GTEST_NO_GL(kNoGl);
    view = std::make_unique<TestVistor>();
    view->resize(kWidth, kHeight);
    ASSERT_TRUE(ShowAndExpose(*view));
    ASSERT_TRUE(view->HasContext());
  }
  std::unique_ptr<TestVistor> view;
};

TEST_F(CameraFitGl, ProjectPointAgreesWithTheFramesMatrices) {
  struct Case {
    float R, Phi, Theta, X, Y;
  };
  const Case cases[] = {{10, 0, 0, 0, 0},
                        {38, 30, 300, 0.5f, -1},
                        {5000, 200, 45, 30, 0},
                        {0.02f, 10, 350, 0, 0.001f}};
  for (const Case &c : cases) {
    view->Camera.CameraR = c.R;
    view->Camera.CameraPhi = c.Phi;
    view->Camera.CameraTheta = c.Theta;
    view->Camera.CameraX = c.X;
    view->Camera.CameraY = c.Y;
    GLdouble model[16], projection[16];
    GLint viewport[4];
    view->OnScene = [&] {
      glGetDoublev(GL_MODELVIEW_MATRIX, model);
      glGetDoublev(GL_PROJECTION_MATRIX, projection);
      glGetIntegerv(GL_VIEWPORT, viewport);
    };
    view->GrabFrame();
    const double s = c.R / 10.0; // points at the scale of the camera's distance
    for (const auto &p : {std::array<double, 3>{0, 0, 0}, {s, -s, 0.5 * s}, {-2 * s, s, s}}) {
      GLdouble wx, wy, wz;
      ASSERT_TRUE(gluProject(p[0], p[1], p[2], model, projection, viewport, &wx, &wy, &wz));
      const ProjectedPoint mine = ProjectPoint(view->Camera, view->ViewAspect(), p[0], p[1], p[2]);
      EXPECT_NEAR((mine.X + 1) / 2 * kWidth, wx, 0.05) << c.R;
      EXPECT_NEAR((mine.Y + 1) / 2 * kHeight, wy, 0.05) << c.R;
      EXPECT_EQ(mine.InDepth, wz >= 0 && wz <= 1) << c.R;
    }
  }
}

// A square of half-width 0.3 R at the origin covers the middle of the picture from
// any distance R.
TEST_F(CameraFitGl, FarAndNearCamerasStillShowThePlot) {
  for (float r : {10.0f, 5000.0f, 0.01f}) {
    view->Camera.CameraR = r;
    view->OnScene = [r] {
      const float s = 0.3f * r;
      glColor3ub(255, 255, 255);
      glBegin(GL_QUADS);
      glVertex3f(-s, -s, 0);
      glVertex3f(s, -s, 0);
      glVertex3f(s, s, 0);
      glVertex3f(-s, s, 0);
      glEnd();
    };
    const QImage frame = view->GrabFrame();
    EXPECT_NE(frame.pixel(kWidth / 2, kHeight / 2) & 0xFFFFFF, 0u) << r;
    EXPECT_EQ(frame.pixel(2, 2) & 0xFFFFFF, 0u) << r; // and no more than the square
  }
}

} // namespace
