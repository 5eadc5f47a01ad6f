// The colour bar through the GL backend: GL's feedback is what the recording
// backend records of it (strip, ticks, backings, labels) at several shapes, and
// the grey bar's pixels run from dark to light. Its geometry and colours are
// checked without GL in ColorBar_test.
#include "plot/ColorBar.h"

#include "plot/PlotLights.h"
#include "render/GlEngine.h"
#include "render/RecordingEngine.h"
#include "tests/support/GlFeedback.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/RecordingFeedback.h"
#include "tests/support/TestFont.h"
#include "tests/support/ViewerTransform.h"

#include <GL/glu.h>
#include <cmath>
#include <gtest/gtest.h>

using namespace psiview;

namespace {

class ColorBarGlTest : public ::testing::Test {
protected:
  // After the context was made: the viewer's projection and the test font.
  void Open(int width, int height) {
    width_ = width;
    height_ = height;
    SetupViewerProjection(width, height);
    BeginViewerFrame();
    glDisable(GL_LIGHTING); // feedback colours are then the colours set
    font_.Base = CreateTestFontLists();
    font_.Advance.fill(8.0f); // the test font's measures
    font_.Ascent = 10;
    font_.Descent = 4;
  }
  void TearDown() override {
    if (font_.Base != 0)
      DeleteTestFontLists(font_.Base);
  }

  GlTestContext context_;
  TextFont font_;
  int width_ = 0, height_ = 0;
};

const ValueExtremes kExtremes{-0.5, 0.25, 0.0, 0.25};

#define OPEN_OR_SKIP(w, h)                                                                         \
  do {                                                                                             \
    PSIVIEW_GL_CONTEXT_OR_SKIP(context_, (w), (h));                                                \
    Open((w), (h));                                                                                \
  } while (0)

struct FeedbackCase {
  int Width, Height;
  std::int16_t Palette;
  bool Psi2;
};

class ColorBarFeedbackTest : public ColorBarGlTest,
                             public ::testing::WithParamInterface<FeedbackCase> {};

TEST_P(ColorBarFeedbackTest, GlDrawsWhatTheRecordingHolds) {
  const FeedbackCase &tc = GetParam();
  OPEN_OR_SKIP(tc.Width, tc.Height);
  render::GlEngine gl;
  render::RecordingEngine rec(gl.CurrentMatrices());
  DrawOverlay(rec, tc.Palette, tc.Psi2, kExtremes, font_, width_, height_);
  ASSERT_TRUE(rec.Faults().empty());
  ASSERT_EQ(rec.Texts().size(), 3u);
  const FeedbackCapture c = CaptureFeedback(
      [&] { DrawOverlay(gl, tc.Palette, tc.Psi2, kExtremes, font_, width_, height_); });
  EXPECT_TRUE(FeedbackMatchesRecording(c, rec))
      << tc.Width << " x " << tc.Height << ", palette " << tc.Palette;
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "the state is restored";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColorBarFeedbackTest,
                         ::testing::Values(FeedbackCase{673, 470, 0, false},
                                           FeedbackCase{673, 470, 4, true},
                                           FeedbackCase{1920, 1080, 1, false},
                                           FeedbackCase{400, 1000, 3, false}));

// Window position of an eye-space point (the model-view is the identity here).
void Project(double x, double y, double z, double &wx, double &wy) {
  double mv[16], pr[16], wz;
  int vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  gluProject(x, y, z, mv, pr, vp, &wx, &wy, &wz);
}

TEST_F(ColorBarGlTest, GreyBarRunsFromDarkToLightOnScreen) {
  OPEN_OR_SKIP(673, 470);
  // The real frame's lighting: ambient 0.5 and light 3 make a face turned to the
  // viewer show its colour at full strength.
  SetupViewerLighting(0.5f);
  SetupPlotLights();
  render::GlEngine gl;
  DrawOverlay(gl, 0, false, kExtremes, font_, width_, height_);
  const std::vector<std::uint8_t> image = context_.ReadPixels();
  double left, right, y, ignored;
  Project(0.0405, -0.0815, -0.4, left, y);
  Project(0.1195, -0.0815, -0.4, right, ignored);
  const int row = static_cast<int>(y);
  int previous = -1;
  for (int x = static_cast<int>(std::ceil(left)); x < static_cast<int>(right); ++x) {
    const Rgba p = PixelAt(image, width_, x, row);
    EXPECT_EQ(p.R, p.G);
    EXPECT_EQ(p.G, p.B);
    EXPECT_GE(p.R, previous) << "at x = " << x;
    previous = p.R;
  }
  EXPECT_LT(PixelAt(image, width_, static_cast<int>(std::ceil(left)), row).R, 16);
  EXPECT_GT(PixelAt(image, width_, static_cast<int>(right) - 1, row).R, 236);
  EXPECT_EQ(PixelAt(image, width_, 5, row).R, 0) << "nothing left of the bar";
}

} // namespace
