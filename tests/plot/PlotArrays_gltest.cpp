// The GL backend's array draws against its immediate ones: the same feedback
// (vertices, colours, lit by their normals) and the same pixels. What either path
// sends is checked without GL in PlotArrays_test and PlotRenderer_test.
#include "plot/PlotArrays.h"

#include "grid/MissingValue.h"
#include "plot/PlotLights.h"
#include "plot/PlotRenderer.h"
#include "render/GlEngine.h"
#include "render/SplitDraw.h"
#include "tests/plot/PlotGlFixture.h"
#include "tests/plot/PlotPathCases.h"
#include "tests/plot/PlotTestGrid.h"
#include "tests/support/ViewerTransform.h"

#include <GL/glu.h>
#include <cmath>
#include <sstream>
#include <string>

using namespace psiview;

namespace {

// Vertices and colours must match bit for bit (the arrays hold colours as the
// floats glColor3ub makes of the bytes).
constexpr float kColorTolerance = 0.0f;

std::string Describe(const FeedbackVertex &v) {
  std::ostringstream out;
  out << '(' << v.X << ", " << v.Y << ", " << v.Z << " | " << v.R << ", " << v.G << ", " << v.B
      << ')';
  return out.str();
}

::testing::AssertionResult SameFeedback(const FeedbackCapture &a, const FeedbackCapture &b) {
  // The counts are compared first, since the loop indexes both lists by the same i. Two empty
  // captures count as the same, so a caller has to check for itself that something was drawn.
  if (a.Items.size() != b.Items.size())
    return ::testing::AssertionFailure() << a.Items.size() << " items against " << b.Items.size();
  for (std::size_t i = 0; i < a.Items.size(); ++i) {
    const FeedbackItem &p = a.Items[i], &q = b.Items[i];
    // Equal vertex counts are settled here, before the inner loop reads q.Vertices[k].
    if (p.Kind != q.Kind || p.Vertices.size() != q.Vertices.size() || p.Value != q.Value)
      return ::testing::AssertionFailure()
             << "item " << i << ": " << ToString(p.Kind) << " against " << ToString(q.Kind);
    for (std::size_t k = 0; k < p.Vertices.size(); ++k) {
      const FeedbackVertex &u = p.Vertices[k], &v = q.Vertices[k];
      // Exact comparison with no rounding allowed; a NaN coordinate differs even from itself and
      // so fails.
      const bool place = u.X == v.X && u.Y == v.Y && u.Z == v.Z;
      const bool colour =
          std::fabs(u.R - v.R) <= kColorTolerance && std::fabs(u.G - v.G) <= kColorTolerance &&
          std::fabs(u.B - v.B) <= kColorTolerance && std::fabs(u.A - v.A) <= kColorTolerance;
      if (!place || !colour)
        return ::testing::AssertionFailure() << "item " << i << " vertex " << k << ": "
                                             << Describe(u) << " against " << Describe(v);
    }
  }
  return ::testing::AssertionSuccess();
}

// Runs both paths on one grid, window and step per case, with lighting on request.
class PathTest : public PlotGlTest, public ::testing::WithParamInterface<PathCase> {
protected:
  // Lit, so that the normals show in the feedback colours.
  void Light() {
    // The lights come before the rotations because GL transforms a light's position by the
    // modelview matrix in force when it is given; set afterwards, they would turn with the scene.
    SetupViewerLighting(0.3f);
    SetupPlotLights();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(35, 1, 0, 0);
    glRotatef(-20, 0, 1, 0);
  }
};

// Captures each case eight times over, Psi and Psi^2 for kinds 0 to 3, once through DrawScene's
// immediate calls and once through the arrays, and compares the two item by item.
TEST_P(PathTest, ArraysEmitTheImmediateFeedback) {
  const PathCase &tc = GetParam();
  const PlotTestGrid g = WavyGrid(tc.Nx, tc.Ny, tc.Holes);
  Light();
  for (bool psi2 : {false, true})
    for (std::int16_t kind = 0; kind <= 3; ++kind) {
      PlotView v = CaseView(g, tc, kind);
      v.ShowPsi2 = psi2;
      // New arrays for each combination, so nothing built for an earlier kind can be reused here.
      PlotArrays arrays;
      render::GlEngine gl;
      // A unit normal (0.36 + 0.64 = 1) that is set again before the second capture. Vertices sent
      // before a path sets its own normal are lit by the current one, so both paths must start
      // from the same value, not from what the first left behind.
      glNormal3f(0.6f, 0, 0.8f);
      const FeedbackCapture immediate = CaptureFeedback([&] { DrawScene(gl, v); });
      glNormal3f(0.6f, 0, 0.8f);
      const FeedbackCapture fromArrays = CaptureFeedback([&] { arrays.Draw(gl, v); });
      ASSERT_TRUE(immediate.Ok && fromArrays.Ok);
      // Asked of every case, the empty window included, because SameFeedback would accept two
      // empty captures.
      EXPECT_FALSE(immediate.Items.empty());
      EXPECT_TRUE(SameFeedback(immediate, fromArrays))
          << tc.Name << ", kind " << kind << (psi2 ? ", Psi^2" : "");
    }
}

// GL leaves the current normal undefined after a draw with the normal array enabled, so the array
// path has to end with the normal the immediate calls would have left. Otherwise whatever is drawn
// next without a normal of its own would be lit differently.
TEST_P(PathTest, ArraysLeaveTheCurrentNormalAsImmediateDoes) {
  const PathCase &tc = GetParam();
  const PlotTestGrid g = WavyGrid(tc.Nx, tc.Ny, tc.Holes);
  for (std::int16_t kind = 0; kind <= 3; ++kind) {
    const PlotView v = CaseView(g, tc, kind);
    // GL_CURRENT_NORMAL returns three values, and only those three are compared.
    GLfloat a[4], b[4];
    render::GlEngine gl;
    glNormal3f(0.6f, 0, 0.8f);
    DrawScene(gl, v);
    glGetFloatv(GL_CURRENT_NORMAL, a);
    PlotArrays arrays;
    glNormal3f(0.6f, 0, 0.8f);
    arrays.Draw(gl, v);
    glGetFloatv(GL_CURRENT_NORMAL, b);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(a[i], b[i]) << tc.Name << ", kind " << kind;
  }
}

// The two step 3 windows differ in what lies past their end: rows 0, 3, 6 and 9 fall within 0..10,
// and the next multiple, 12, is still a row of a 13-row array but not of a 12-row one. Other cases
// reach outside the array on both sides or have bounds that cross.
INSTANTIATE_TEST_SUITE_P(
    Grids, PathTest,
    ::testing::Values(PathCase{"whole 9 x 7", 9, 7, {0, -1, 0, -1}, 1},
                      PathCase{"whole, step 2", 9, 7, {0, -1, 0, -1}, 2},
                      PathCase{"window 0..10 in y, step 3, 13 rows", 10, 13, {0, 9, 0, 10}, 3},
                      PathCase{"window 0..10 in y, step 3, 12 rows", 10, 12, {0, 9, 0, 10}, 3},
                      PathCase{"inner window", 12, 11, {2, 8, 3, 9}, 2},
                      PathCase{"window beyond the array", 6, 5, {-3, 40, -1, 40}, 2},
                      PathCase{"empty window", 6, 5, {4, 2, 0, -1}, 1},
                      PathCase{"single row", 6, 1, {0, -1, 0, -1}, 1},
                      PathCase{"holes", 9, 7, {0, -1, 0, -1}, 1, true},
                      PathCase{"holes, step 2", 12, 11, {1, -1, 0, 9}, 2, true}));

// FirstKind to LastKind is inclusive, so 2, 2 draws kind 2 alone.
struct PixelCase {
  const char *Name;
  int Nx, Ny;
  std::int32_t Step;
  bool Holes;
  std::int16_t FirstKind, LastKind;
};

class PathPixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PathPixelTest, ArraysGiveTheImmediatePixels) {
  const PixelCase &c = GetParam();
  GlTestContext context;
  PSIVIEW_GL_CONTEXT_OR_SKIP(context, 320, 240);
  const PlotTestGrid g = WavyGrid(c.Nx, c.Ny, c.Holes);
  SetupViewerProjection(320, 240);
  SetupViewerLighting(0.5f);
  SetupPlotLights();
  for (std::int16_t kind = c.FirstKind; kind <= c.LastKind; ++kind) {
    PlotView v = g.View(kind, c.Step);
    v.Range.XMid = 0.5;
    v.Range.YMid = 0.5;
    PlotArrays arrays;
    render::GlEngine gl;
    std::vector<std::uint8_t> images[2];
    // Path 0 is immediate, path 1 the arrays. The frame, camera, rotations and normal are all set
    // again for each, since glRotatef multiplies onto the current matrix and the first draw may
    // change the normal.
    for (int path = 0; path < 2; ++path) {
      BeginViewerFrame();
      PlaceViewerCamera();
      glRotatef(30, 0, 1, 0);
      glRotatef(-50, 1, 0, 0);
      glNormal3f(0, 0, 1);
      DrawScene(gl, v, path == 0 ? RenderPath::Immediate : RenderPath::Arrays, arrays);
      images[path] = context.ReadPixels();
    }
    std::size_t lit = 0;
    // Four bytes to a pixel. The sum is taken before the comparison, so each pixel whose red,
    // green and blue are not all zero adds one. More than 500 of the 76800 must be lit, or two
    // blank images would pass as equal.
    for (std::size_t i = 0; i < images[0].size(); i += 4)
      lit += images[0][i] + images[0][i + 1] + images[0][i + 2] > 0;
    EXPECT_GT(lit, 500u) << c.Name << ", kind " << kind << " draws something";
    EXPECT_TRUE(images[0] == images[1]) << c.Name << ", kind " << kind;
  }
}

// The larger surfaces span several of the lean surface's batches.
INSTANTIATE_TEST_SUITE_P(
    Grids, PathPixelTest,
    ::testing::Values(PixelCase{"every kind", 41, 37, 1, false, 0, 3},
                      PixelCase{"every kind, holes", 41, 37, 1, true, 0, 3},
                      PixelCase{"surface of many batches, holes", 300, 260, 1, true, 2, 2},
                      PixelCase{"surface, step 2, holes", 301, 263, 2, true, 2, 2}));

// A surface of many batches shared among contexts of their own gives, merged by
// depth, the one context's pixels: lit, with and without fog, with the frame box
// drawn after it against the merged depths, and holes.
TEST(SplitSurface, SharedAmongContextsGivesTheOneContextsPixels) {
  GlTestContext context;
  PSIVIEW_GL_CONTEXT_OR_SKIP(context, 400, 300);
  const PlotTestGrid g = WavyGrid(620, 600, true); // 23 batches
  SetupViewerProjection(400, 300);
  SetupViewerLighting(0.5f);
  SetupPlotLights();
  // One object serves both fog passes, so its count of shared draws runs on from the first to the
  // second.
  render::SplitDraw split(3);
  for (const bool fog : {false, true}) {
    if (fog) {
      glFogi(GL_FOG_MODE, GL_LINEAR);
      glFogf(GL_FOG_START, 0.0f);
      glFogf(GL_FOG_END, 100.0f);
      glEnable(GL_FOG);
    }
    const PlotView v = g.View(2, 1);
    // Both draws of a pass use the same arrays, the unshared one first, so the images differ only
    // in how the surface was drawn.
    PlotArrays arrays;
    std::vector<std::uint8_t> images[2];
    for (int shared = 0; shared < 2; ++shared) {
      // With a null pointer the engine draws in the one context, which gives the reference image.
      render::GlEngine gl(shared == 1 ? &split : nullptr);
      BeginViewerFrame();
      PlaceViewerCamera();
      glRotatef(30, 0, 1, 0);
      glRotatef(-60, 1, 0, 0);
      glNormal3f(0, 0, 1);
      DrawScene(gl, v, RenderPath::Arrays, arrays);
      images[shared] = context.ReadPixels();
    }
    // One shared draw after the pass without fog, two after the pass with it. Without this check a
    // surface that was never split would still match, being the same drawing done twice.
    EXPECT_EQ(split.SharedDraws(), fog ? 2u : 1u) << "the surface was shared";
    std::size_t lit = 0, differing = 0;
    for (std::size_t i = 0; i < images[0].size(); ++i) {
      lit += images[0][i] > 0 ? 1 : 0;
      // Compared byte by byte with no tolerance: a single differing channel fails.
      differing += images[0][i] != images[1][i] ? 1 : 0;
    }
    EXPECT_GT(lit, 20000u) << "fog " << fog << ": the surface fills much of the frame";
    EXPECT_EQ(differing, 0u) << "fog " << fog;
  }
  // Fog was enabled in the second pass and stays on until here.
  glDisable(GL_FOG);
}

} // namespace
