// The recording backend: what it keeps of each call, where it places it through
// the transform, and the misuse it notes.
#include "render/RecordingEngine.h"

#include "glview/TextFont.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace psiview::render;

namespace {

// A vertex copies the colour and normal in force when it is issued, so a change between vertices
// affects the later ones and both persist until set again.
TEST(RecordingEngine, VerticesTakeTheCurrentColourAndNormal) {
  RecordingEngine rec;
  rec.Begin(Primitive::Triangles);
  rec.Color(255, 0, 51);
  rec.Normal(0, 1, 0);
  rec.Vertex(1.5f, 2, 3);
  rec.ColorF(0.25f, 0.5f, 0.75f, 0.5f);
  rec.VertexD(0.1, 0.2, 0.3);
  rec.Vertex(0, 0, 0);
  rec.End();
  ASSERT_EQ(rec.Items().size(), 1u);
  const Drawn &d = rec.Items()[0];
  EXPECT_EQ(d.Kind, Primitive::Triangles);
  ASSERT_EQ(d.Vertices.size(), 3u);
  // Fields are position, colour with alpha, then normal. The byte 51 becomes 51 / 255 = 0.2, and a
  // colour given without alpha gets 1.
  EXPECT_EQ(d.Vertices[0], (RecordedVertex{1.5, 2, 3, 1, 0, 0.2f, 1, 0, 1, 0}));
  EXPECT_EQ(d.Vertices[1], (RecordedVertex{0.1, 0.2, 0.3, 0.25f, 0.5f, 0.75f, 0.5f, 0, 1, 0}));
  EXPECT_EQ(d.Vertices[1].X, 0.1) << "a double position is kept in double";
  EXPECT_EQ(d.Vertices[2].A, 0.5f);
  EXPECT_TRUE(rec.Faults().empty());
}

struct MisuseCase {
  const char *Name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*Run)(RecordingEngine &);
};

class MisuseTest : public ::testing::TestWithParam<MisuseCase> {};

TEST_P(MisuseTest, IsNotedAsAFault) {
  RecordingEngine rec;
  GetParam().Run(rec);
  // Exactly one fault: a misuse must be noted, and must not upset the recorder so that the calls
  // after it are reported too.
  EXPECT_EQ(rec.Faults().size(), 1u) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(
    Misuse, MisuseTest,
    ::testing::Values(MisuseCase{"vertex outside", [](RecordingEngine &r) { r.Vertex(0, 0, 0); }},
                      MisuseCase{"begin inside",
                                 [](RecordingEngine &r) {
                                   r.Begin(Primitive::Lines);
                                   r.Begin(Primitive::Lines);
                                   // Closes the batch that is still open after the refused Begin;
                                   // it must not count as a second fault.
                                   r.End();
                                 }},
                      MisuseCase{"end alone", [](RecordingEngine &r) { r.End(); }},
                      MisuseCase{"text inside",
                                 [](RecordingEngine &r) {
                                   r.Begin(Primitive::Points);
                                   r.Text({}, 0, 0, 0, "a");
                                   r.End();
                                 }},
                      MisuseCase{"pop state alone", [](RecordingEngine &r) { r.PopState(); }},
                      MisuseCase{"pop transform alone",
                                 [](RecordingEngine &r) { r.PopTransform(); }},
                      MisuseCase{"image without pixels", [](RecordingEngine &r) {
                                   r.ImageQuad({}, 0, 0, 1, 1, 0, false);
                                 }}));

TEST(RecordingEngine, StateIsSavedAndRestoredWithTheCurrentColour) {
  // The starting flags differ from what is set below, so a missing restore would show.
  RecordingEngine rec({}, DrawState{true, true, false, false, false, 1, 1});
  rec.Color(10, 20, 30);
  rec.PushState();
  rec.Enable(Capability::Lighting, false);
  rec.Enable(Capability::Blend, true);
  rec.Enable(Capability::Fog, true);
  rec.LineWidth(2.5f);
  rec.PointSize(4);
  rec.Color(1, 2, 3, 4);
  rec.Begin(Primitive::Points);
  rec.Vertex(0, 0, 0);
  rec.End();
  rec.PopState();
  // Read after PopState: the item must hold its own copy of the state at drawing time, not refer
  // to the recorder's current one.
  EXPECT_EQ(rec.Items()[0].State, (DrawState{false, true, true, false, true, 2.5f, 4}));
  EXPECT_EQ(rec.State(), (DrawState{true, true, false, false, false, 1, 1}));
  // The colour is saved along with the state, so 10 returns in place of the 1 set after the push.
  EXPECT_EQ(rec.Current().R, 10 / 255.0f);
  EXPECT_TRUE(rec.Faults().empty());
}

TEST(RecordingEngine, OrthographicMapsItsBoxOntoTheViewportAndPopRestores) {
  Matrices start;
  // Starting from a perspective projection makes a transform left behind by the pop visible in the
  // last check.
  start.Projection = FrustumMatrix(-1, 1, -1, 1, 1, 10);
  start.Viewport = {0, 0, 200, 100};
  RecordingEngine rec(start);
  rec.PushTransform();
  rec.Orthographic(0, 200, 0, 100, -1, 1);
  rec.Begin(Primitive::Points);
  rec.VertexD(10.25, 20.5, 0);
  rec.End();
  rec.PopTransform();
  // With the box as large as the viewport, coordinates pass through unchanged: x = 10.25 becomes
  // -0.8975 in the -1 to 1 range, and (-0.8975 + 1) * 100 is 10.25 again. z = 0 is midway between
  // the planes, hence depth 0.5.
  const WindowPosition w = rec.Items()[0].Window();
  EXPECT_NEAR(w.X, 10.25, 1e-12);
  EXPECT_NEAR(w.Y, 20.5, 1e-12);
  EXPECT_NEAR(w.Z, 0.5, 1e-12);
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(rec.CurrentMatrices(), start);
}

TEST(RecordingEngine, FrustumPlacesPointsAsGlDoes) {
  Matrices m;
  m.Projection = FrustumMatrix(-0.1, 0.1, -0.05, 0.05, 0.3, 1000);
  m.Viewport = {0, 0, 400, 200};
  // On the near plane's corner and the axis, and behind the eye.
  const WindowPosition corner = ToWindow(m, 0.1, 0.05, -0.3);
  // The near plane's upper right corner maps to (1, 1, -1) before the viewport is applied, so it
  // lands on the window's corner at depth 0.
  EXPECT_NEAR(corner.X, 400, 1e-9);
  EXPECT_NEAR(corner.Y, 200, 1e-9);
  EXPECT_NEAR(corner.Z, 0, 1e-12);
  // On the far plane, where the depth is 1.
  const WindowPosition centre = ToWindow(m, 0, 0, -1000);
  EXPECT_NEAR(centre.X, 200, 1e-9);
  EXPECT_NEAR(centre.Z, 1, 1e-9);
  // A point at z = 1 gets w = -1; dividing by it would mirror the point into view, so visibility
  // has to be decided from w.
  EXPECT_FALSE(ToWindow(m, 0, 0, 1).Visible);
}

TEST(RecordingEngine, ArraysStandForTheirPrimitivesAndLeaveTheColourUndefined) {
  const ColorVertex plain[3] = {
      {{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{2, 0, 0}, {0, 0, 1}}};
  // First index and count. Both ranges use vertex 1, and each range becomes an item of its own.
  const ArrayRange ranges[2] = {{0, 2}, {1, 2}};
  RecordingEngine rec;
  rec.Normal(0, 0, -1);
  rec.DrawArrays(Primitive::LineStrip, plain, ranges);
  ASSERT_EQ(rec.Items().size(), 2u);
  // The array has no alpha or normal: alpha becomes 1 and the normal is the current one.
  EXPECT_EQ(rec.Items()[1].Vertices[0], (RecordedVertex{1, 0, 0, 0, 1, 0, 1, 0, 0, -1}));
  // GL leaves the current colour undefined after drawing with a colour array. NaN stands for that,
  // as it compares unequal to everything and so exposes a later draw that relies on the colour.
  EXPECT_TRUE(std::isnan(rec.Current().R));
  EXPECT_EQ(rec.Current().NZ, -1) << "an unlit array keeps the normal";
  const LitVertex lit[4] = {{{0, 0, 0}, {1, 1, 1}, {0, 1, 0}},
                            {{0, 1, 0}, {1, 1, 1}, {0, 1, 0}},
                            {{1, 0, 0}, {1, 1, 1}, {0, 1, 0}},
                            {{1, 1, 0}, {1, 1, 1}, {0, 1, 0}}};
  const ArrayRange whole[1] = {{0, 4}};
  rec.DrawArrays(Primitive::QuadStrip, lit, whole);
  // Item 2, since the two ranges above already made items 0 and 1.
  EXPECT_EQ(rec.Items()[2].Vertices[3].NY, 1);
  // A lit array brings its own normals, so the current normal becomes undefined as well.
  EXPECT_TRUE(std::isnan(rec.Current().NX));
}

TEST(RecordingEngine, TextIsKeptAsTheGlBackendPrintsIt) {
  psiview::TextFont font;
  font.PixelSize = 17;
  RecordingEngine rec;
  rec.Color(0, 255, 0);
  rec.Text(font, 1, 2, 3, "x=1");
  // The explicit length keeps the bytes after the NUL in the string; without it the constructor
  // itself would stop at "ab" and the cut would go untested.
  rec.Text(font, 0, 0, 0, std::string("ab\0cd", 5));
  rec.Text(font, 0, 0, 0, std::string(300, 'w'));
  const auto texts = rec.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->Text, "x=1");
  EXPECT_EQ(texts[0]->FontPixelSize, 17);
  // Text is kept with a single vertex holding its position, the current colour and the default
  // normal (0, 0, 1).
  EXPECT_EQ(texts[0]->Vertices[0], (RecordedVertex{1, 2, 3, 0, 1, 0, 1, 0, 0, 1}));
  EXPECT_EQ(texts[1]->Text, "ab") << "up to a NUL";
  EXPECT_EQ(texts[2]->Text.size(), 255u) << "at most 255 bytes";
}

TEST(RecordingEngine, ImageQuadKeepsItsPixelsAndCorners) {
  const std::vector<std::uint8_t> pixels = {255, 0, 0,   255, 0, 255, 0, 255,
                                            0,   0, 255, 255, 9, 9,   9, 128};
  RecordingEngine rec;
  rec.ImageQuad({2, 2, pixels.data(), 7}, -1, -2, 3, 4, 0.5, true);
  const auto images = rec.Images();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->ImageWidth, 2);
  EXPECT_EQ(images[0]->ImageHeight, 2);
  EXPECT_EQ(images[0]->Pixels, pixels);
  EXPECT_TRUE(images[0]->Smooth);
  // The two opposite corners passed in expand to four, counter-clockwise from the lower left, at
  // the common z.
  const double corners[4][2] = {{-1, -2}, {3, -2}, {3, 4}, {-1, 4}};
  ASSERT_EQ(images[0]->Vertices.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(images[0]->Vertices[i].X, corners[i][0]);
    EXPECT_EQ(images[0]->Vertices[i].Y, corners[i][1]);
    EXPECT_EQ(images[0]->Vertices[i].Z, 0.5);
  }
}

} // namespace
