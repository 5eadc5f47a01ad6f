// The colour bar in the viewer's projection: its strip, ticks and labels in
// feedback mode, its colours by pixel readback, and its place at other shapes.
#include "plot/ColorBar.h"

#include "colormap/Palettes.h"
#include "plot/PlotRenderer.h"
#include "tests/support/GlFeedback.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestFont.h"
#include "tests/support/ViewerTransform.h"

#include <GL/glu.h>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace psiview;

namespace {

class ColorBarTest : public ::testing::Test {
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
  double Aspect() const { return static_cast<double>(height_) / width_; }

  FeedbackCapture Capture(std::int16_t palette, const ValueExtremes &e, bool psi2 = false) {
    return CaptureFeedback([&] { DrawOverlay(palette, psi2, e, font_, width_, height_); });
  }

  // The strip's triangles: those at the bar's depth (the labels' backings lie a
  // little behind it).
  static std::vector<const FeedbackItem *> StripTriangles(const FeedbackCapture &c) {
    std::vector<const FeedbackItem *> out;
    for (const FeedbackItem *t : c.OfKind(FeedbackKind::Polygon))
      if (std::fabs(c.Unproject(t->Vertices[0]).Z + 0.4) < 1e-5)
        out.push_back(t);
    return out;
  }
  static std::vector<const FeedbackItem *> BackingTriangles(const FeedbackCapture &c) {
    std::vector<const FeedbackItem *> out;
    for (const FeedbackItem *t : c.OfKind(FeedbackKind::Polygon))
      if (std::fabs(c.Unproject(t->Vertices[0]).Z + 0.4) >= 1e-5)
        out.push_back(t);
    return out;
  }

  // Window position of an eye-space point (the model-view is the identity here).
  void Project(double x, double y, double z, double &wx, double &wy) const {
    double mv[16], pr[16], wz;
    int vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    gluProject(x, y, z, mv, pr, vp, &wx, &wy, &wz);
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

TEST_F(ColorBarTest, UniformPaletteDrawsNothing) {
  OPEN_OR_SKIP(673, 470);
  const FeedbackCapture c = Capture(5, kExtremes);
  ASSERT_TRUE(c.Ok);
  EXPECT_TRUE(c.Items.empty());
}

TEST_F(ColorBarTest, StripHas320VertexPairsInThePalettesColours) {
  OPEN_OR_SKIP(673, 470);
  const FeedbackCapture c = Capture(0, kExtremes);
  ASSERT_TRUE(c.Ok);
  // 320 pairs make 319 quads, each two triangles.
  const auto triangles = StripTriangles(c);
  ASSERT_EQ(triangles.size(), 2u * 319u);
  double xmin = 1, xmax = -1;
  for (const FeedbackItem *t : triangles)
    for (const FeedbackVertex &v : t->Vertices) {
      const ObjectPoint p = c.Unproject(v);
      xmin = std::min(xmin, p.X);
      xmax = std::max(xmax, p.X);
      EXPECT_TRUE(std::fabs(p.Y + 0.08) < 1e-6 || std::fabs(p.Y + 0.083) < 1e-6) << p.Y;
      EXPECT_NEAR(p.Z, -0.4, 1e-5);
      // Grey: channel = lround-free truncation of 255 * (t - 0.04) / 0.08.
      const ColorRGB expected = PaletteColor(0, p.X, 0.12, 0.04);
      EXPECT_NEAR(v.R * 255.0, expected.R, 1.01) << "at t = " << p.X;
    }
  EXPECT_NEAR(xmin, 0.04, 1e-6);
  EXPECT_NEAR(xmax, 0.11975, 1e-6) << "the running sum stops one step short of 0.12";
  EXPECT_FLOAT_EQ(triangles.front()->Vertices[0].R, 0.0f) << "grey starts black";
}

TEST_F(ColorBarTest, ThreeWhiteTicksUnderTheEndsAndTheMiddle) {
  OPEN_OR_SKIP(673, 470);
  const FeedbackCapture c = Capture(1, kExtremes);
  std::vector<const FeedbackItem *> lines = c.OfKind(FeedbackKind::Line);
  for (const FeedbackItem *l : c.OfKind(FeedbackKind::LineReset))
    lines.push_back(l);
  ASSERT_EQ(lines.size(), 3u);
  const double xs[3] = {0.04, 0.08, 0.12};
  for (std::size_t i = 0; i < 3; ++i) {
    const ObjectPoint a = c.Unproject(lines[i]->Vertices[0]);
    const ObjectPoint b = c.Unproject(lines[i]->Vertices[1]);
    EXPECT_NEAR(a.X, xs[i], 1e-6);
    EXPECT_NEAR(b.X, xs[i], 1e-6);
    EXPECT_NEAR(a.Y, -0.083, 1e-6);
    EXPECT_NEAR(b.Y, -0.085, 1e-6);
    EXPECT_FLOAT_EQ(lines[i]->Vertices[0].R, 1.0f);
    EXPECT_FLOAT_EQ(lines[i]->Vertices[0].G, 1.0f);
    EXPECT_FLOAT_EQ(lines[i]->Vertices[0].B, 1.0f);
  }
}

TEST_F(ColorBarTest, GreyBarRunsFromDarkToLightOnScreen) {
  OPEN_OR_SKIP(673, 470);
  // The real frame's lighting: ambient 0.5 and light 3 make a face turned to the
  // viewer show its colour at full strength.
  SetupViewerLighting(0.5f);
  SetupPlotLights();
  DrawOverlay(0, false, kExtremes, font_, width_, height_);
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

struct LabelCase {
  const char *Name;
  ValueExtremes Extremes;
  bool ShowPsi2;
  std::vector<std::string> Texts;
};

class ColorBarLabelTest : public ColorBarTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ColorBarLabelTest, ThreeWhiteLabelsCentredUnderTheirTicksOnDarkBackings) {
  OPEN_OR_SKIP(673, 470);
  const LabelCase &tc = GetParam();
  const FeedbackCapture c = Capture(0, tc.Extremes, tc.ShowPsi2);
  ASSERT_TRUE(c.Ok);
  const std::vector<PrintedText> texts = PrintedTexts(c);
  ASSERT_EQ(texts.size(), 3u) << tc.Name;
  const double ticks[3] = {0.04, 0.08, 0.12};
  double tickEndY = 0;
  const auto backings = BackingTriangles(c);
  ASSERT_EQ(backings.size(), 6u) << "one quad behind each label";
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(texts[i].Text, tc.Texts[i]) << tc.Name;
    double tickX = 0;
    Project(ticks[i], -0.085, -0.4, tickX, tickEndY);
    const double width = 8.0 * texts[i].Text.size();
    const double left = std::floor(texts[i].Start.X);
    EXPECT_NEAR(left + width / 2, tickX, 1.0) << tc.Name << ": label " << i << " centred";
    // The text (descent 4 below its baseline, ascent 10 above) lies under the tick.
    EXPECT_LT(texts[i].Start.Y + 10, tickEndY);
    EXPECT_GE(texts[i].Start.Y - 4, 0.0f);
    EXPECT_NEAR(c.Unproject(texts[i].Start).Z, -0.4, 1e-5);
    EXPECT_FLOAT_EQ(texts[i].Start.R, 1.0f);
    EXPECT_FLOAT_EQ(texts[i].Start.B, 1.0f);
    // Its backing: dark, behind it, and covering the whole text.
    double bx0 = 1e9, bx1 = -1e9, by0 = 1e9, by1 = -1e9;
    for (std::size_t k = 2 * i; k < 2 * i + 2; ++k)
      for (const FeedbackVertex &v : backings[k]->Vertices) {
        bx0 = std::min(bx0, double(v.X));
        bx1 = std::max(bx1, double(v.X));
        by0 = std::min(by0, double(v.Y));
        by1 = std::max(by1, double(v.Y));
        EXPECT_LT(v.R, 0.01f);
        EXPECT_GT(v.Z, texts[i].Start.Z) << "behind the text";
      }
    EXPECT_LE(bx0, left);
    EXPECT_GE(bx1, left + width);
    EXPECT_LE(by0, texts[i].Start.Y - 4);
    EXPECT_GE(by1, texts[i].Start.Y + 10);
    EXPECT_LT(by1, tickEndY + 0.5) << "clear of the bar";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Extremes, ColorBarLabelTest,
    ::testing::Values(
        LabelCase{"Psi", {-0.5, 0.25, 0.0, 0.25}, false, {"-5.00e-01", "-1.25e-01", "2.50e-01"}},
        LabelCase{
            "Psi^2, unscaled", {-0.5, 0.25, 0.0, 0.25}, true, {"0.00e+00", "1.25e-01", "2.50e-01"}},
        LabelCase{"before the first load", {}, false, {"0.00e+00", "0.00e+00", "0.00e+00"}},
        LabelCase{"large and small",
                  {-12345.0, 0.000123, 0, 1},
                  false,
                  {"-1.23e+04", "-6.17e+03", "1.23e-04"}}));

// Makes pl_PL.UTF-8 the C library's locale, generating it with localedef into a
// folder of its own when the system lacks it; an empty result says why it failed.
std::string UsePolishLocale() {
  if (std::setlocale(LC_ALL, "pl_PL.UTF-8") != nullptr)
    return {};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "psiview-locales";
  std::filesystem::create_directories(dir);
  const std::string command =
      "localedef -i pl_PL -f UTF-8 '" + (dir / "pl_PL.UTF-8").string() + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  setenv("LOCPATH", dir.c_str(), 1);
  if (std::setlocale(LC_ALL, "pl_PL.UTF-8") != nullptr)
    return {};
  return "localedef -i pl_PL -f UTF-8 ended with status " + std::to_string(status) +
         " and the locale could not be set";
}

TEST_F(ColorBarTest, LabelsKeepTheFullStopUnderAPolishLocale) {
  OPEN_OR_SKIP(673, 470);
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const std::string failure = UsePolishLocale();
  if (!failure.empty())
    GTEST_SKIP() << "pl_PL.UTF-8 unavailable, the labels' locale case is not checked: " << failure;
  char printed[32];
  std::snprintf(printed, sizeof printed, "%4.2e", -0.5);
  const FeedbackCapture c = Capture(0, kExtremes);
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_STREQ(printed, "-5,00e-01") << "the locale in force writes a decimal comma";
  const std::vector<PrintedText> texts = PrintedTexts(c);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].Text, "-5.00e-01");
  EXPECT_EQ(texts[1].Text, "-1.25e-01");
  EXPECT_EQ(texts[2].Text, "2.50e-01");
}

struct ShapeCase {
  int Width, Height;
};

class ColorBarShapeTest : public ColorBarTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ColorBarShapeTest, BarAndLabelsStayInsideTheView) {
  OPEN_OR_SKIP(GetParam().Width, GetParam().Height);
  const FeedbackCapture c = Capture(3, kExtremes);
  ASSERT_TRUE(c.Ok);
  const std::vector<PrintedText> texts = PrintedTexts(c);
  ASSERT_EQ(texts.size(), 3u) << "labels drawn";
  for (const PrintedText &t : texts) {
    EXPECT_GE(t.Start.Y, 4.0f) << "room for descenders";
    // x positions are fixed fractions of the width: a narrow window cuts the last
    // text, but every text starts inside.
    EXPECT_LT(t.Start.X, static_cast<float>(width_));
  }
  const auto triangles = StripTriangles(c);
  ASSERT_EQ(triangles.size(), 2u * 319u) << "the bar is not clipped";
  // Same place relative to the window's height as at the default shape:
  // the bar's top edge 0.08 / 0.0931 of the half-height below the centre.
  double top = -1;
  for (const FeedbackItem *t : triangles)
    for (const FeedbackVertex &v : t->Vertices)
      top = std::max(top, static_cast<double>(v.Y));
  const double visibleHalf = 0.4 / 0.3 * 0.1 * kColorBarDefaultAspect;
  EXPECT_NEAR(top / height_, 0.5 - 0.5 * 0.08 / visibleHalf, 1.0 / height_);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColorBarShapeTest,
                         ::testing::Values(ShapeCase{673, 470}, ShapeCase{1920, 1000},
                                           ShapeCase{1920, 1080}, ShapeCase{3000, 600},
                                           ShapeCase{400, 1000}));

TEST(ColorBarYScale, OneAtTheDefaultShapeAndForUnusableAspects) {
  EXPECT_EQ(ColorBarYScale(470.0 / 673.0), 1.0);
  EXPECT_DOUBLE_EQ(ColorBarYScale(1000.0 / 1920.0), (1000.0 / 1920.0) / (470.0 / 673.0));
  for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()})
    EXPECT_EQ(ColorBarYScale(bad), 1.0) << bad;
}

} // namespace
