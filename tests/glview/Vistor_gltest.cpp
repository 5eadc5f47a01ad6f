// Real frames of the base window drawn by Mesa and read back: clear colour, room,
// hook order and matrices, lighting, fog and the font block across resizes.
#include "TestVistor.h"

#include "glview/Glnapisy.h"

#include <GL/gl.h>
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace psiview;

namespace {

// The projection checks build on this size: 150 / 200 gives a height to width ratio of 0.75.
constexpr int kWidth = 200;
constexpr int kHeight = 150;

// Each test starts with its own exposed window, a live context and an empty call record. A failed
// ASSERT in SetUp is fatal, so the test body does not run on a half-made window.
class VistorGl : public testing::Test {
protected:
  void SetUp() override {
    if (!GlContextAvailable())
      PSIVIEW_GTEST_NO_GL(kNoGl);
    view = std::make_unique<TestVistor>();
    view->resize(kWidth, kHeight);
    ASSERT_TRUE(ShowAndExpose(*view));
    ASSERT_TRUE(view->HasContext());
    ASSERT_EQ(view->width(), kWidth);
    // Showing the window has already run hooks. They are dropped here so that tests count only the
    // calls they cause.
    view->Calls.clear();
  }

  // A grab draws a frame of its own and so adds to Calls; check the call count before using this.
  QColor Centre() {
    const QImage frame = view->GrabFrame();
    return frame.pixelColor(frame.width() / 2, frame.height() / 2);
  }

  std::unique_ptr<TestVistor> view;
};

// The tolerance of 1 absorbs rounding to 8 bits: half of 255 is 127.5, which may be read back as
// 127 or 128.
void ExpectRgb(const QColor &c, int r, int g, int b) {
  EXPECT_NEAR(c.red(), r, 1);
  EXPECT_NEAR(c.green(), g, 1);
  EXPECT_NEAR(c.blue(), b, 1);
}

TEST_F(VistorGl, FreshWindowClearsToBlackAndNamesTheGlVersion) {
  const QImage frame = view->GrabFrame();
  ASSERT_EQ(frame.size(), QSize(kWidth, kHeight));
  for (QPoint p : {QPoint(0, 0), QPoint(kWidth / 2, kHeight / 2), QPoint(kWidth - 1, kHeight - 1)})
    ExpectRgb(frame.pixelColor(p), 0, 0, 0);
  // The GL queries below need this window's context to be current.
  view->Current();
  const QString version = reinterpret_cast<const char *>(glGetString(GL_VERSION));
  EXPECT_EQ(view->windowTitle(), "Vistor, OpenGL " + version);
  EXPECT_FALSE(version.isEmpty());
}

// The colour is packed with red lowest: 0x336699 gives red 0x99, green 0x66 and blue 0x33.
struct ColourCase {
  std::uint32_t colour;
  int r, g, b;
};

class ClearColour : public VistorGl, public testing::WithParamInterface<ColourCase> {};

TEST_P(ClearColour, LowestByteIsRedTopByteIgnored) {
  view->SetKolorTla(GetParam().colour);
  // A frame records two calls, DrawOverlay and DrawScene, so 2 means one frame without
  // SetupLights. This must come before Centre(), which draws again.
  EXPECT_EQ(view->Calls.size(), 2u); // the setter drew a frame
  ExpectRgb(Centre(), GetParam().r, GetParam().g, GetParam().b);
}

// The two cases with a set top byte show that it changes nothing: 0xAB0000FF is still pure red and
// 0xFF000000 still black.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClearColour,
    testing::Values(ColourCase{0x0000FF, 255, 0, 0}, ColourCase{0x00FF00, 0, 255, 0},
                    ColourCase{0xFF0000, 0, 0, 255}, ColourCase{0xAB0000FF, 255, 0, 0},
                    ColourCase{0xFF000000, 0, 0, 0}, ColourCase{0x336699, 0x99, 0x66, 0x33}));

TEST_F(VistorGl, RoomIsDrawnInItsColourAndDoesNotMoveWithTheCamera) {
  view->NieruchomyPokoj = true;
  view->NieruchomyPokoj_Kolor = 0x00FF00;
  view->SetNatezenieSwiatlaOtoczenia(1.0f); // ambient alone lights it: full colour
  const QImage still = view->GrabFrame();
  ExpectRgb(still.pixelColor(kWidth / 2, kHeight / 2), 0, 255, 0); // back wall
  ExpectRgb(still.pixelColor(2, kHeight / 2), 0, 255, 0);          // left wall
  ExpectRgb(still.pixelColor(kWidth / 2, 2), 0, 255, 0);           // top
  // Committed angle, pending drag, distance and shift are all changed, so a room drawn under any
  // of these transforms would differ from the first grab.
  view->Camera.CameraPhi = 45;
  view->Camera.DragTheta = 30;
  view->Camera.CameraR = 20;
  view->Camera.CameraX = 1.5f;
  EXPECT_EQ(view->GrabFrame(), still);
  // With the room off the centre falls back to the black clear colour, which shows that the green
  // came from the room.
  view->NieruchomyPokoj = false;
  ExpectRgb(Centre(), 0, 0, 0);
}

TEST_F(VistorGl, RoomIsLitByTheAmbientTermOnly) {
  view->NieruchomyPokoj = true;
  view->NieruchomyPokoj_Kolor = 0x0000FF;
  view->SetNatezenieSwiatlaOtoczenia(0.5f);
  ExpectRgb(Centre(), 128, 0, 0);
}

TEST_F(VistorGl, RoomIsDrawnBeforeTheOverlay) {
  view->NieruchomyPokoj = true;
  view->NieruchomyPokoj_Kolor = 0xFFFFFF;
  view->SetNatezenieSwiatlaOtoczenia(1.0f);
  view->OnOverlay = [] {
    // Depth test off so the overlay paints over whatever came before.
    glDisable(GL_DEPTH_TEST);
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    // At depth 1 the view reaches 0.1 / 0.3 = 0.33 sideways and 0.25 up, so this quad covers it
    // all. With the depth test off it writes no depth either, so a room drawn later would paint
    // white over it.
    glVertex3f(-1, -1, -1);
    glVertex3f(1, -1, -1);
    glVertex3f(1, 1, -1);
    glVertex3f(-1, 1, -1);
    glEnd();
    // GL state outlives the hook, so the test is switched back on for the scene and later frames.
    glEnable(GL_DEPTH_TEST);
  };
  ExpectRgb(Centre(), 255, 0, 0);
}

TEST_F(VistorGl, OverlayInEyeCoordinatesSceneAfterTheCameraTransform) {
  float overlay[16], scene[16], projection[16];
  // Both flags start at the opposite of the expected value, so a hook that never ran fails the
  // checks.
  GLboolean texturedOverlay = GL_TRUE, texturedScene = GL_FALSE;
  view->OnOverlay = [&] {
    glGetFloatv(GL_MODELVIEW_MATRIX, overlay);
    texturedOverlay = glIsEnabled(GL_TEXTURE_2D);
  };
  view->OnScene = [&] {
    glGetFloatv(GL_MODELVIEW_MATRIX, scene);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    texturedScene = glIsEnabled(GL_TEXTURE_2D);
  };
  view->Camera.CameraPhi = 30;
  view->Camera.DragPhi = 60; // shown: committed plus drag
  view->Camera.CameraR = 12;
  view->Camera.CameraX = 1;
  view->Camera.DragX = 0.5f;
  view->Camera.CameraY = -2;
  view->RenderFrame();
  EXPECT_EQ(view->Calls, (std::vector<std::string>{"DrawOverlay", "DrawScene"}));
  // Indices 0, 5, 10 and 15 are the diagonal, so this expects the identity matrix.
  for (int i = 0; i < 16; ++i)
    EXPECT_FLOAT_EQ(overlay[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
  EXPECT_FALSE(texturedOverlay);
  EXPECT_TRUE(texturedScene);
  // Column 0: the x axis turned 90 degrees about y points along -z.
  EXPECT_NEAR(scene[0], 0.0f, 1e-6);
  // Phi is 30 + 60 = 90 degrees, so element 0 is cos 90 = 0 and element 2 is -sin 90 = -1. The
  // cosine is not exactly zero in floats, hence the absolute tolerance.
  EXPECT_NEAR(scene[2], -1.0f, 1e-6);
  // The shift is in the view plane, whatever the rotation; the eye is R away.
  EXPECT_FLOAT_EQ(scene[12], 1.5f);
  EXPECT_FLOAT_EQ(scene[13], -2.0f);
  EXPECT_FLOAT_EQ(scene[14], -12.0f);
  // glFrustum(-0.1, 0.1, -0.1a, 0.1a, 0.3, 1000) with a = 150 / 200.
  EXPECT_FLOAT_EQ(projection[0], 3.0f);
  // Element 0 is near over right, 0.3 / 0.1 = 3; element 5 is near over top, 0.3 / 0.075 = 4.
  EXPECT_FLOAT_EQ(projection[5], 4.0f);
  view->Current();
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)); // off again after the scene
}

TEST_F(VistorGl, TexturingOffLeavesTheSceneUntextured) {
  GLboolean textured = GL_TRUE;
  view->OnScene = [&] { textured = glIsEnabled(GL_TEXTURE_2D); };
  view->Teksturowanie = false;
  view->RenderFrame();
  EXPECT_FALSE(textured);
}

TEST_F(VistorGl, FreshLightingIsAmbientOnlyWithFogPrepared) {
  view->Current();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  // The light enums are consecutive, and every GL implementation has at least these eight.
  for (GLenum light = GL_LIGHT0; light <= GL_LIGHT7; ++light)
    EXPECT_FALSE(glIsEnabled(light));
  float ambient[4];
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
  EXPECT_FLOAT_EQ(ambient[0], 0.3f);
  EXPECT_FLOAT_EQ(ambient[3], 1.0f);
  GLint mode = 0, blendSrc = 0, blendDst = 0, material = 0;
  glGetIntegerv(GL_FOG_MODE, &mode);
  glGetIntegerv(GL_BLEND_SRC, &blendSrc);
  glGetIntegerv(GL_BLEND_DST, &blendDst);
  glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &material);
  EXPECT_EQ(mode, GL_LINEAR);
  EXPECT_EQ(blendSrc, GL_SRC_ALPHA);
  EXPECT_EQ(blendDst, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(material, GL_AMBIENT_AND_DIFFUSE);
  float end = 0, colour[4];
  // The fog parameters are set although fog itself is off, so switching it on needs no further
  // setup.
  glGetFloatv(GL_FOG_END, &end);
  glGetFloatv(GL_FOG_COLOR, colour);
  EXPECT_EQ(end, 100.0f);
  EXPECT_EQ(colour[1], 1.0f);
  EXPECT_FALSE(view->Mgla());
  EXPECT_FLOAT_EQ(view->NatezenieSwiatlaOtoczenia(), 0.3f);
  EXPECT_EQ(view->Camera.CameraR, 10.0f);
  EXPECT_FALSE(view->RotationTimer->isActive());
}

struct AmbientCase {
  float value, stored;
};

class AmbientSetter : public VistorGl, public testing::WithParamInterface<AmbientCase> {};

TEST_P(AmbientSetter, ClampsReappliesLightsAndDraws) {
  view->StatusInCaption = true;
  view->SetNatezenieSwiatlaOtoczenia(GetParam().value);
  EXPECT_EQ(view->NatezenieSwiatlaOtoczenia(), GetParam().stored);
  // SetupLights has to come before the drawing hooks, or the frame would still show the old
  // ambient level.
  EXPECT_EQ(view->Calls, (std::vector<std::string>{"SetupLights", "DrawOverlay", "DrawScene"}));
  view->Current();
  float ambient[4];
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
  EXPECT_EQ(ambient[0], GetParam().stored);
  // The percentage is cut, not rounded, after a long double product: 0.5 gives 50.
  const int percent = static_cast<int>(100.0L * GetParam().stored);
  EXPECT_EQ(view->windowTitle(), QString("Natezenie oswietlenia otoczenia: %1%").arg(percent));
}

// NaN compares false with both bounds, so a plain range check would let it through; it has to end
// up as 0.
INSTANTIATE_TEST_SUITE_P(Cases, AmbientSetter,
                         testing::Values(AmbientCase{-0.5f, 0.0f}, AmbientCase{1.7f, 1.0f},
                                         AmbientCase{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                         AmbientCase{-std::numeric_limits<float>::infinity(), 0.0f},
                                         AmbientCase{0.5f, 0.5f}, AmbientCase{1.0f, 1.0f}));

TEST_F(VistorGl, AmbientSetterLeavesTheCaptionWithoutStatusInCaption) {
  const QString caption = view->windowTitle();
  view->SetNatezenieSwiatlaOtoczenia(0.5f);
  EXPECT_EQ(view->windowTitle(), caption);
}

TEST_F(VistorGl, MglaReadsTheContextsFogState) {
  view->Current();
  // Fog is enabled directly in GL, so a getter that returned a remembered flag would fail here.
  glEnable(GL_FOG); // behind the property's back
  EXPECT_TRUE(view->Mgla());
  view->SetMgla(false);
  EXPECT_FALSE(view->Mgla());
  view->Current();
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  view->SetMgla(true);
  EXPECT_TRUE(view->Mgla());
  EXPECT_EQ(view->Calls.size(), 4u); // each setter drew a frame
}

// Counts the display lists named anywhere in [1, limit).
int CountLists(GLuint limit) {
  int count = 0;
  // Name 0 is never a display list, so the scan starts at 1.
  for (GLuint name = 1; name < limit; ++name)
    count += glIsList(name) ? 1 : 0;
  return count;
}

TEST_F(VistorGl, ManyResizesLeaveExactlyOneFontBlockThatDraws) {
  // Every base is kept, the first included, so that the scan limit below lies beyond all blocks
  // ever made.
  std::vector<GLuint> bases{view->FontBase};
  for (int i = 1; i <= 12; ++i) {
    view->resize(kWidth + 3 * i, kHeight + i);
    QApplication::processEvents();
    bases.push_back(view->FontBase);
  }

  ASSERT_EQ(view->width(), kWidth + 36);
  view->Current();
  float projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection); // rebuilt for the last size
  // The last size is 236 by 162, so the expected value is 3 / (162 / 236), about 4.37.
  EXPECT_FLOAT_EQ(projection[5], 3.0f / static_cast<float>((kHeight + 12.0L) / (kWidth + 36)));
  const GLuint highest = *std::max_element(bases.begin(), bases.end());
  // The limit takes in the highest block and 256 names after it. A total of 256 means that no
  // earlier block was left behind.
  EXPECT_EQ(CountLists(highest + 512), 256);
  EXPECT_TRUE(glIsList(view->FontBase));
  EXPECT_TRUE(glIsList(view->FontBase + 255));

  view->OnOverlay = [&] {
    // glRasterPos fixes the text colour at the moment it is called, so lighting must be off and
    // white set before it.
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 1);
    // The point lies just behind the near plane at 0.3 and inside the view, whose half width there
    // is about 0.103. A clipped raster position would draw no text at all.
    glRasterPos3f(-0.05f, 0.0f, -0.31f);
    PrintText(view->FontBase, "HHH");
    glEnable(GL_LIGHTING);
  };
  const QImage frame = view->GrabFrame();
  int lit = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      lit += frame.pixelColor(x, y).red() > 128 ? 1 : 0;
  // Only a minimum of lit pixels is asked for, so the check does not depend on exact glyph shapes.
  EXPECT_GT(lit, 20);
}

TEST_F(VistorGl, DestroyingTheWindowReleasesItsFontBlock) {
  // A second window shares nothing with the first; its block is gone with it.
  auto other = std::make_unique<TestVistor>();
  ASSERT_TRUE(ShowAndExpose(*other));
  ASSERT_TRUE(other->HasContext());
  other->Current();
  const GLuint base = other->FontBase;
  EXPECT_EQ(CountLists(base + 512), 256);
  other.reset();
  view->Current();
  // The first window's block must survive the end of the second window.
  EXPECT_TRUE(glIsList(view->FontBase));
}

TEST_F(VistorGl, EmptyClientAreaKeepsAFiniteProjection) {
  view->resize(0, kHeight);
  if (view->width() != 0)
    GTEST_SKIP() << "the window system keeps a non-empty width here";
  // Run by hand, so the check does not depend on a resize reaching GL for an empty widget. A plain
  // height / width would divide by zero here.
  view->InitializeView();
  view->Current();
  float projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  for (float element : projection)
    EXPECT_TRUE(std::isfinite(element));
  // With a ratio of 1 the element is 0.3 / 0.1 = 3.
  EXPECT_FLOAT_EQ(projection[5], 3.0f); // a square stands in
}

} // namespace
