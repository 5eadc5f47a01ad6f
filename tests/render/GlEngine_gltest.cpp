// The GL backend against the recording one: the same calls give GL feedback that
// holds what the recording holds, the state and the transform GL keeps are the
// ones recorded, and an image quad shows the image's pixels.
#include "render/GlEngine.h"

#include "render/RecordingEngine.h"
#include "tests/support/GlFeedback.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/RecordingFeedback.h"
#include "tests/support/TestFont.h"

#include <GL/gl.h>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace psiview;
using namespace psiview::render;

namespace {

class GlEngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    PSIVIEW_GL_CONTEXT_OR_SKIP(context_, 200, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The 2:1 frustum matches the 200 x 100 window. At distance 5 it reaches 2 units sideways and
    // 1 up or down, which leaves room for the shapes drawn near the origin; feedback holds clipped
    // geometry, so a shape crossing the edge would come back with other vertices.
    glFrustum(-0.2, 0.2, -0.1, 0.1, 0.5, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -5);
    glRotatef(20, 1, 0, 0);
    // With lighting on, feedback would return lit colours instead of the ones passed in. Depth
    // testing off is also the starting state that the state test expects to find again after
    // PopState.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    font_.Base = CreateTestFontLists();
    font_.Advance.fill(8.0f);
  }
  void TearDown() override {
    // Base is still 0 if SetUp left before the lists were made.
    if (font_.Base != 0)
      DeleteTestFontLists(font_.Base);
  }

  // draw through GL in feedback mode and through a recorder started from GL's transform.
  ::testing::AssertionResult Same(const std::function<void(Engine &)> &draw) {
    GlEngine gl;
    RecordingEngine rec(gl.CurrentMatrices());
    // The recorder goes first, so a misuse is reported by its message before the same calls reach
    // GL.
    draw(rec);
    if (!rec.Faults().empty())
      return ::testing::AssertionFailure() << rec.Faults().front();
    // CaptureFeedback repeats the drawing when its buffer overflows, so draw must leave the
    // transform and state as it found them.
    return FeedbackMatchesRecording(CaptureFeedback([&] { draw(gl); }), rec);
  }

  GlTestContext context_;
  TextFont font_;
};

// Draws one batch of each kind listed, with a different colour at each vertex so that a swapped or
// dropped vertex shows. The counts give whole primitives: 4 vertices make two separate lines but
// three strip segments, and 6 make two quads of a strip.
void Primitives(Engine &e) {
  const struct {
    Primitive Kind;
    int Count;
  } kinds[] = {{Primitive::Points, 3},    {Primitive::Lines, 4}, {Primitive::LineStrip, 4},
               {Primitive::Triangles, 3}, {Primitive::Quads, 4}, {Primitive::QuadStrip, 6}};
  float shift = -1.5f;
  for (const auto &k : kinds) {
    e.Begin(k.Kind);
    for (int i = 0; i < k.Count; ++i) {
      // With i at most 5 the channels stay within a byte: red reaches 200 and blue falls to 105.
      e.Color(static_cast<std::uint8_t>(40 * i), 200, static_cast<std::uint8_t>(255 - 30 * i));
      // Around a ring, so no polygon is degenerate.
      const float x = shift + 0.2f * ((i % 4 == 1 || i % 4 == 2) ? 1.0f : 0.0f) + 0.05f * i;
      const float row = std::floor(0.5f * static_cast<float>(i));
      const float y = -0.5f + 0.3f * row + 0.1f * static_cast<float>(i % 2);
      // Alternates the float and double entry points within one primitive, so both must feed the
      // same vertex stream.
      if (i % 2 == 0)
        e.Vertex(x, y, 0.1f * i);
      else
        e.VertexD(x, y, 0.1 * i);
    }
    e.End();
    shift += 0.5f;
  }
}

TEST_F(GlEngineTest, PrimitivesComeBackAsRecorded) {
  EXPECT_TRUE(Same(Primitives));
}

TEST_F(GlEngineTest, ArrayDrawsComeBackAsRecorded) {
  const ColorVertex plain[4] = {{{-1, 0, 0}, {1, 0, 0}},
                                {{-0.5f, 0.2f, 0}, {0, 1, 0}},
                                {{0, 0, 0.5f}, {0, 0, 1}},
                                {{0.5f, 0.3f, 0}, {1, 1, 0}}};
  // A range is a first index and a count: {0, 3} takes vertices 0 to 2 and {2, 2} takes 2 and 3.
  // They share vertex 2 but must stay two separate strips.
  const ArrayRange strips[2] = {{0, 3}, {2, 2}};
  // Fields are position, colour, normal. The order zigzags between the two y values, as a quad
  // strip needs to form one untwisted quad.
  const LitVertex lit[4] = {{{-1, -0.6f, 0}, {0.2f, 0.4f, 0.6f}, {0, 0, 1}},
                            {{-1, -0.2f, 0}, {0.3f, 0.4f, 0.6f}, {0, 0, 1}},
                            {{0, -0.6f, 0}, {0.4f, 0.4f, 0.6f}, {0, 0, 1}},
                            {{0, -0.2f, 0}, {0.5f, 0.4f, 0.6f}, {0, 0, 1}}};
  const ArrayRange whole[1] = {{0, 4}};
  EXPECT_TRUE(Same([&](Engine &e) {
    e.DrawArrays(Primitive::LineStrip, plain, strips);
    e.DrawArrays(Primitive::Points, plain, whole);
    e.DrawArrays(Primitive::QuadStrip, lit, whole);
  }));
}

TEST_F(GlEngineTest, TextsAndFlatOverlaysComeBackAsRecorded) {
  EXPECT_TRUE(Same([&](Engine &e) {
    e.Color(255, 255, 0);
    e.Text(font_, -0.3, 0.1, 0.2, "Psi=1");
    e.PushTransform();
    // One unit per pixel of the 200 x 100 window, so the overlay's coordinates are window
    // positions.
    e.Orthographic(0, 200, 0, 100, -1, 1);
    e.Color(0, 0, 0, 166);
    e.Begin(Primitive::Quads);
    e.VertexD(10, 10, 0);
    e.VertexD(60, 10, 0);
    e.VertexD(60, 30, 0);
    e.VertexD(10, 30, 0);
    e.End();
    // Text takes the current colour, so it has to be reset after the dark translucent quad.
    e.Color(255, 255, 255);
    e.Text(font_, 12.25, 14.25, 0, "x y");
    e.PopTransform();
  }));
}

// Runs the same calls on both backends, then asks GL itself, not the engine, for the resulting
// state. The pushes are undone in reverse order at the end.
TEST_F(GlEngineTest, TransformAndStateAreTheOnesRecorded) {
  GlEngine gl;
  RecordingEngine rec(gl.CurrentMatrices());
  for (Engine *e : {static_cast<Engine *>(&gl), static_cast<Engine *>(&rec)}) {
    e->PushState();
    e->Enable(Capability::Blend, true);
    e->Enable(Capability::DepthTest, true);
    e->LineWidth(3);
    e->PointSize(2);
    e->PushTransform();
    e->Orthographic(-2, 6, 1, 5, -3, 7);
  }
  const Matrices g = gl.CurrentMatrices(), r = rec.CurrentMatrices();
  // A tolerance is needed because GL may hold its matrices in single precision.
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(g.Projection[i], r.Projection[i], 1e-6) << i;
    EXPECT_NEAR(g.ModelView[i], r.ModelView[i], 1e-6) << i;
  }
  EXPECT_EQ(g.Viewport, r.Viewport);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(rec.State().Blend && rec.State().DepthTest);
  // The test sets no blend function, so the one found here has to come from the engine; GL's own
  // default is GL_ONE, GL_ZERO.
  GLint src = 0, dst = 0;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  EXPECT_EQ(src, GL_SRC_ALPHA);
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
  GLfloat width = 0, size = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  glGetFloatv(GL_POINT_SIZE, &size);
  EXPECT_EQ(width, rec.State().LineWidth);
  EXPECT_EQ(size, rec.State().PointSize);
  const Matrices before = rec.CurrentMatrices();
  for (Engine *e : {static_cast<Engine *>(&gl), static_cast<Engine *>(&rec)}) {
    e->PopTransform();
    e->PopState();
  }
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(rec.State().Blend || rec.State().DepthTest);
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 1.0f);
  // Shows that the pop changed the recorder's transform, so the comparison below is not between
  // two matrices left at the orthographic one.
  EXPECT_NE(rec.CurrentMatrices(), before);
  const Matrices back = gl.CurrentMatrices();
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(back.Projection[i], rec.CurrentMatrices().Projection[i], 1e-6) << i;
}

TEST_F(GlEngineTest, ImageQuadShowsTheImagesPixels) {
  // 2 x 2, rows bottom-up: red, green / blue, white.
  const std::vector<std::uint8_t> pixels = {255, 0, 0,   255, 0,   255, 0,   255,
                                            0,   0, 255, 255, 255, 255, 255, 255};
  GlEngine gl;
  RecordingEngine rec(gl.CurrentMatrices());
  for (Engine *e : {static_cast<Engine *>(&gl), static_cast<Engine *>(&rec)}) {
    e->PushTransform();
    e->Orthographic(0, 200, 0, 100, -1, 1);
    // A nearly black current colour would darken the image if the texture were multiplied by it.
    e->Color(10, 10, 10); // no tint
    e->ImageQuad({2, 2, pixels.data(), 1}, 0, 0, 200, 100, 0, false);
    e->PopTransform();
  }
  const std::vector<std::uint8_t> image = context_.ReadPixels();
  // Each image pixel covers 100 x 50 window pixels; the spots are the centres of those blocks,
  // away from the edges between colours. Y counts from the bottom, like the image's rows.
  const struct {
    int X, Y;
    std::uint8_t R, G, B;
  } spots[] = {
      {50, 25, 255, 0, 0}, {150, 25, 0, 255, 0}, {50, 75, 0, 0, 255}, {150, 75, 255, 255, 255}};
  for (const auto &s : spots) {
    const Rgba p = PixelAt(image, 200, s.X, s.Y);
    EXPECT_EQ(p.R, s.R) << s.X << ", " << s.Y;
    EXPECT_EQ(p.G, s.G) << s.X << ", " << s.Y;
    EXPECT_EQ(p.B, s.B) << s.X << ", " << s.Y;
  }
  ASSERT_EQ(rec.Images().size(), 1u);
  // The corners still map to the window after PopTransform, since a recorded item is placed by the
  // transform it was drawn under. Corner 0 is the lower left and corner 2 the one opposite.
  const Drawn &d = *rec.Images()[0];
  EXPECT_NEAR(d.Window(0).X, 0, 1e-9);
  EXPECT_NEAR(d.Window(2).X, 200, 1e-9);
  EXPECT_NEAR(d.Window(2).Y, 100, 1e-9);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "texturing left as it was";
}

} // namespace
