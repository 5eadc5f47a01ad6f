// The colour bar on the recording backend, in the viewer's projection: its strip,
// ticks and labels with their colours and window places, at several shapes.
#include "plot/ColorBar.h"

#include "colormap/Palettes.h"
#include "plot/ScreenText.h"
#include "tests/plot/PlotRecording.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

using namespace psiview;
using render::Primitive;
using render::RecordingEngine;

namespace {

// The viewer's projection at the start distance (the overlay's), eye space = model-view.
render::Matrices ViewerMatrices(int width, int height) {
  // With the near plane at 0.3 and half-width 0.1, the view at the bar's depth 0.4 reaches 0.1333
  // to each side. The bar's x from 0.04 to 0.12 then falls at 0.65 to 0.95 of the window's width,
  // whatever its shape.
  render::Matrices m;
  const auto a = static_cast<float>(static_cast<long double>(height) / width);
  m.Projection = render::FrustumMatrix(-0.1, 0.1, -0.1 * a, 0.1 * a, 0.3, 1000);
  m.Viewport = {0, 0, width, height};
  return m;
}

// Measures of a monospaced test face: 8 pixels a character, ascent 10, descent 4.
TextFont TestFont() {
  // The label test repeats these measures as 8.0, 10 and 4 in its own arithmetic, and the 4.0 in
  // the shape test is the descent, so a change here has to be made there too.
  TextFont font;
  font.Base = 1;
  font.PixelSize = 14;
  font.Advance.fill(8.0f);
  font.Ascent = 10;
  font.Descent = 4;
  return font;
}

struct Shape {
  int Width = 673, Height = 470;
};

// Draws the overlay once in the default colours. The checks are EXPECTs, so a recording comes back
// even when one fails. Callers keep it in a local while they read the pointers that Primitives and
// Texts give.
RecordingEngine Record(std::int16_t palette, const ValueExtremes &e, bool psi2 = false,
                       Shape s = {}) {
  RecordingEngine rec(ViewerMatrices(s.Width, s.Height));
  DrawOverlay(rec, palette, psi2, e, TestFont(), s.Width, s.Height);
  EXPECT_TRUE(DrewSoundly(rec));
  EXPECT_FALSE(rec.State().Lighting) << "the state is restored";
  return rec;
}

const ValueExtremes kExtremes{-0.5, 0.25, 0.0, 0.25};

TEST(ColorBar, UniformPaletteDrawsNothing) {
  EXPECT_TRUE(Record(5, kExtremes).Items().empty());
}

TEST(ColorBar, StripHas320VertexPairsInThePalettesColours) {
  const RecordingEngine c = Record(0, kExtremes);
  const auto strips = c.Primitives(Primitive::QuadStrip);
  ASSERT_EQ(strips.size(), 1u);
  const auto &v = strips[0]->Vertices;
  ASSERT_EQ(v.size(), 2u * 320u);
  // The running double sum the strip walks, one step short of 0.12.
  std::size_t i = 0;
  // Exact steps of 0.00025 would reach 0.12 at a 321st value; the rounding of the running sum
  // carries it past the end, which leaves 320. A t computed as 0.04 + n * 0.00025 could differ in
  // the last bits and break the exact comparisons below.
  for (double t = 0.04; t <= 0.12; t += 0.00025, i += 2) {
    const ColorRGB expected = PaletteColor(0, t, 0.12, 0.04);
    for (std::size_t k = i; k < i + 2; ++k) {
      EXPECT_EQ(v[k].X, static_cast<float>(t));
      EXPECT_EQ(v[k].Z, -0.4f);
      EXPECT_EQ(ToScene(v[k]).R, expected.R) << "at t = " << t;
      EXPECT_EQ(ToScene(v[k]).G, expected.G) << "at t = " << t;
      EXPECT_EQ(ToScene(v[k]).B, expected.B) << "at t = " << t;
    }
    // Each pair is one vertical edge of the strip. At 673 x 470 the vertical scale is exactly 1,
    // so the heights can be compared with plain float constants.
    EXPECT_EQ(v[i].Y, -0.08f) << "top first";
    EXPECT_EQ(v[i + 1].Y, -0.083f);
  }
  EXPECT_EQ(i, v.size());
  EXPECT_NEAR(v.back().X, 0.11975, 1e-6);
  EXPECT_EQ(v.front().R, 0.0f) << "grey starts black";
}

TEST(ColorBar, ThreeTicksUnderTheEndsAndTheMiddleInTheTickColour) {
  // Two opposite colours are tried, so a colour fixed in the drawing code would fail one round.
  // Record has no parameter for colours, hence the engine set up by hand.
  for (const ColorRGB tick : {ColorRGB{255, 255, 255}, ColorRGB{0, 0, 0}}) {
    PlotColors colors;
    colors.Ticks = tick;
    RecordingEngine c(ViewerMatrices(673, 470));
    DrawOverlay(c, 1, false, kExtremes, TestFont(), 673, 470, colors);
    const auto lines = c.Primitives(Primitive::Lines);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]->Vertices.size(), 6u);
    const double xs[3] = {0.04, 0.08, 0.12};
    for (std::size_t i = 0; i < 3; ++i) {
      const auto &a = lines[0]->Vertices[2 * i], &b = lines[0]->Vertices[2 * i + 1];
      EXPECT_NEAR(a.X, xs[i], 1e-7);
      EXPECT_NEAR(b.X, xs[i], 1e-7);
      EXPECT_NEAR(a.Y, -0.083, 1e-7);
      EXPECT_NEAR(b.Y, -0.085, 1e-7);
      EXPECT_EQ(ToScene(a).R, tick.R);
      EXPECT_EQ(ToScene(a).G, tick.G);
      EXPECT_EQ(ToScene(a).B, tick.B);
    }
  }
}

struct LabelCase {
  const char *Name;
  ValueExtremes Extremes;
  bool ShowPsi2;
  std::vector<std::string> Texts;
};

class ColorBarLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ColorBarLabelTest, ThreeLabelsCentredUnderTheirTicksOnDarkBackings) {
  const LabelCase &tc = GetParam();
  const RecordingEngine c = Record(0, tc.Extremes, tc.ShowPsi2);
  const auto texts = c.Texts();
  ASSERT_EQ(texts.size(), 3u) << tc.Name;
  // The backings are taken to come in the order of the labels: backings[i] is compared with
  // texts[i] below.
  const auto backings = c.Primitives(Primitive::Quads);
  ASSERT_EQ(backings.size(), 3u) << "one quad behind each label";
  const double ticks[3] = {0.04, 0.08, 0.12};
  const render::Matrices m = ViewerMatrices(673, 470);
  for (std::size_t i = 0; i < 3; ++i) {
    const render::Drawn &text = *texts[i];
    EXPECT_EQ(text.Text, tc.Texts[i]) << tc.Name;
    EXPECT_FALSE(text.State.Lighting) << "unlit, whatever the normal";
    const render::WindowPosition start = text.Window();
    // Window y grows upwards. The tick's lower end lands at about y = 20.5 here, so a baseline
    // between 4 and 10.5 satisfies both height checks: ascent 10 below the tick, descent 4 above
    // the window's bottom edge.
    const render::WindowPosition tickEnd = render::ToWindow(m, ticks[i], -0.085, -0.4);
    const double width = 8.0 * text.Text.size();
    // For -5.00e-01 the width is 9 * 8 = 72 pixels, so the text should start about 36 left of its
    // tick at x = 437.5. The start is floored to a whole pixel, which the tolerance of 1.0
    // absorbs.
    const double left = std::floor(start.X);
    EXPECT_NEAR(left + width / 2, tickEnd.X, 1.0) << tc.Name << ": label " << i << " centred";
    // The text (descent 4 below its baseline, ascent 10 above) lies under the tick.
    EXPECT_LT(start.Y + 10, tickEnd.Y);
    EXPECT_GE(start.Y - 4, 0.0);
    EXPECT_NEAR(text.Vertices[0].Z, -0.4, 1e-9);
    EXPECT_EQ(ToScene(text.Vertices[0]).R, 255);
    EXPECT_EQ(ToScene(text.Vertices[0]).B, 255);
    // Its backing: dark, partly transparent, behind it, and covering the whole text.
    double bx0 = 1e9, bx1 = -1e9, by0 = 1e9, by1 = -1e9;
    for (std::size_t k = 0; k < 4; ++k) {
      const render::WindowPosition w = backings[i]->Window(k);
      bx0 = std::min(bx0, w.X);
      bx1 = std::max(bx1, w.X);
      by0 = std::min(by0, w.Y);
      by1 = std::max(by1, w.Y);
      EXPECT_EQ(backings[i]->Vertices[k].R, 0.0f);
      EXPECT_EQ(ToScene(backings[i]->Vertices[k]).R, 0);
      EXPECT_FLOAT_EQ(backings[i]->Vertices[k].A, kBackingAlpha / 255.0f);
      EXPECT_GT(w.Z, start.Z) << "behind the text";
    }
    EXPECT_LE(bx0, left);
    EXPECT_GE(bx1, left + width);
    EXPECT_LE(by0, start.Y - 4);
    EXPECT_GE(by1, start.Y + 10);
    EXPECT_LT(by1, tickEnd.Y + 0.5) << "clear of the bar";
  }
}

// Middle labels by hand: (-0.5 + 0.25) / 2 = -0.125, and (-12345 + 0.000123) / 2 = -6172.5,
// printed as -6.17e+03. Empty extremes still give three labels, all zero.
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

TEST(ColorBar, LabelsAndBackingsTakeTheThemesColours) {
  PlotColors light;
  light.Text = {0, 0, 0};
  light.Backing = {255, 255, 255};
  light.BackingAlpha = 200;
  RecordingEngine c(ViewerMatrices(673, 470));
  DrawOverlay(c, 0, false, kExtremes, TestFont(), 673, 470, light);
  for (const render::Drawn *t : c.Texts())
    EXPECT_EQ(ToScene(t->Vertices[0]).R + ToScene(t->Vertices[0]).G, 0);
  const auto backings = c.Primitives(Primitive::Quads);
  ASSERT_EQ(backings.size(), 3u);
  for (const render::Drawn *b : backings) {
    EXPECT_EQ(ToScene(b->Vertices[0]).R, 255);
    EXPECT_FLOAT_EQ(b->Vertices[0].A, 200 / 255.0f);
  }
}

// Makes pl_PL.UTF-8 the C library's locale, generating it with localedef into a
// folder of its own when the system lacks it; an empty result says why it failed.
std::string UsePolishLocale() {
  if (std::setlocale(LC_ALL, "pl_PL.UTF-8") != nullptr)
    return {};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "psiview-locales";
  std::filesystem::create_directories(dir);
  const std::string command =
      "localedef -i pl_PL -f UTF-8 '" + (dir / "pl_PL.UTF-8").string() + "' >/dev/null 2>&1";
  // The status serves the message alone; whether the locale can be set decides, since localedef
  // may end non-zero after mere warnings.
  const int status = std::system(command.c_str());
  // glibc looks for locales in the folder LOCPATH names, so it must be set before the second
  // attempt. It stays set for the rest of the process.
  setenv("LOCPATH", dir.c_str(), 1);
  if (std::setlocale(LC_ALL, "pl_PL.UTF-8") != nullptr)
    return {};
  return "localedef -i pl_PL -f UTF-8 ended with status " + std::to_string(status) +
         " and the locale could not be set";
}

TEST(ColorBar, LabelsKeepTheFullStopUnderAPolishLocale) {
  // Copied into a string because a later setlocale may overwrite the buffer this pointer refers
  // to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const std::string failure = UsePolishLocale();
  if (!failure.empty())
    GTEST_SKIP() << "pl_PL.UTF-8 unavailable, the labels' locale case is not checked: " << failure;
  // The sample and the labels are both made while the Polish locale is in force, and the old one
  // is restored before the ASSERT that can leave the test, so later tests do not inherit it. The
  // sample proves that the comma was active; without it the label checks would prove nothing.
  char printed[32];
  std::snprintf(printed, sizeof printed, "%4.2e", -0.5);
  const RecordingEngine c = Record(0, kExtremes);
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_STREQ(printed, "-5,00e-01") << "the locale in force writes a decimal comma";
  const auto texts = c.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->Text, "-5.00e-01");
  EXPECT_EQ(texts[1]->Text, "-1.25e-01");
  EXPECT_EQ(texts[2]->Text, "2.50e-01");
}

class ColorBarShapeTest : public ::testing::TestWithParam<Shape> {};

TEST_P(ColorBarShapeTest, BarAndLabelsStayInsideTheView) {
  const Shape s = GetParam();
  const RecordingEngine c = Record(3, kExtremes, false, s);
  const auto texts = c.Texts();
  ASSERT_EQ(texts.size(), 3u) << "labels drawn";
  for (const render::Drawn *t : texts) {
    EXPECT_GE(t->Window().Y, 4.0) << "room for descenders";
    // x positions are fixed fractions of the width: a narrow window cuts the last
    // text, but every text starts inside.
    EXPECT_LT(t->Window().X, s.Width);
  }
  const auto strips = c.Primitives(Primitive::QuadStrip);
  ASSERT_EQ(strips.size(), 1u);
  // Inside the view, at the same place relative to the window's height as at the
  // default shape: the bar's top edge 0.08 / 0.0931 of the half-height below the centre.
  double top = -1;
  for (std::size_t k = 0; k < strips[0]->Vertices.size(); ++k) {
    const render::WindowPosition w = strips[0]->Window(k);
    EXPECT_TRUE(w.Visible && w.X >= 0 && w.X <= s.Width && w.Y >= 0 && w.Y <= s.Height);
    top = std::max(top, w.Y);
  }
  // Half the visible height at depth 0.4, scaled up from the near plane at 0.3. The expected top
  // edge is 0.0704 of the height from the bottom, 33 pixels at 470 and 76 at 1080.
  const double visibleHalf = 0.4 / 0.3 * 0.1 * kColorBarDefaultAspect;
  EXPECT_NEAR(top / s.Height, 0.5 - 0.5 * 0.08 / visibleHalf, 1.0 / s.Height);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColorBarShapeTest,
                         ::testing::Values(Shape{673, 470}, Shape{1920, 1000}, Shape{1920, 1080},
                                           Shape{3000, 600}, Shape{400, 1000}));

TEST(ColorBarYScale, OneAtTheDefaultShapeAndForUnusableAspects) {
  EXPECT_EQ(ColorBarYScale(470.0 / 673.0), 1.0);
  EXPECT_DOUBLE_EQ(ColorBarYScale(1000.0 / 1920.0), (1000.0 / 1920.0) / (470.0 / 673.0));
  // Zero, negative and non-finite aspects fall back to 1 instead of collapsing, flipping or losing
  // the bar.
  for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()})
    EXPECT_EQ(ColorBarYScale(bad), 1.0) << bad;
}

} // namespace
