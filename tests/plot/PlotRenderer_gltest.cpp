// The plot through the GL backend is what the recording backend records of it:
// every kind, on both paths, with holes and thinned, in GL's feedback. What is
// recorded is checked without GL in PlotRenderer_test and PlotArrays_test.
#include "plot/PlotRenderer.h"

#include "grid/MissingValue.h"
#include "plot/PlotArrays.h"
#include "render/GlEngine.h"
#include "tests/plot/PlotGlFixture.h"
#include "tests/plot/PlotTestGrid.h"
#include "tests/support/RecordingFeedback.h"

using namespace psiview;

namespace {

struct SceneCase {
  const char *Name;
  std::int32_t Step;
  bool Holes;
};

class PlotFeedbackTest : public PlotGlTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(PlotFeedbackTest, GlDrawsWhatTheRecordingHolds) {
  const SceneCase &tc = GetParam();
  const PlotTestGrid g(-20, 30, 26, -10, 20, 16, [&tc](int ix, int iy) {
    if (tc.Holes && (ix * 7 + iy * 3) % 5 == 0)
      return kMissingValue;
    return static_cast<float>(10 * std::sin(0.3 * ix) * std::cos(0.2 * iy));
  });
  glRotatef(30, 1, 0, 0); // no edge-on polygons
  for (std::int16_t kind = 0; kind <= 3; ++kind)
    for (RenderPath path : {RenderPath::Immediate, RenderPath::Arrays}) {
      PlotView v = g.View(kind, tc.Step);
      v.Range.XMid = 5;
      v.Range.YMid = 5;
      render::GlEngine gl;
      PlotArrays arrays;
      render::RecordingEngine rec(gl.CurrentMatrices());
      DrawScene(rec, v, path, arrays);
      const FeedbackCapture c = CaptureFeedback([&] { DrawScene(gl, v, path, arrays); });
      EXPECT_FALSE(c.Items.empty());
      EXPECT_TRUE(FeedbackMatchesRecording(c, rec))
          << tc.Name << ", kind " << kind << (path == RenderPath::Arrays ? ", arrays" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, PlotFeedbackTest,
                         ::testing::Values(SceneCase{"whole", 1, false},
                                           SceneCase{"holes", 1, true},
                                           SceneCase{"holes, step 3", 3, true}));

} // namespace
