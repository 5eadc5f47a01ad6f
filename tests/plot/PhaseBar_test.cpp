// The phase colouring's bar on the recording backend: the hue wheel from -pi to pi,
// five ticks and their labels, in the colour bar's place.
#include "plot/PhaseBar.h"

#include "plot/PhaseColors.h"
#include "tests/plot/PlotRecording.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

using namespace psiview;
using render::Primitive;
using render::RecordingEngine;

namespace {

render::Matrices ViewerMatrices(int width, int height) {
  render::Matrices m;
  const auto a = static_cast<float>(static_cast<long double>(height) / width);
  m.Projection = render::FrustumMatrix(-0.1, 0.1, -0.1 * a, 0.1 * a, 0.3, 1000);
  m.Viewport = {0, 0, width, height};
  return m;
}

// Fixed metrics in place of a real font: every glyph advances 8 pixels, so where the labels land
// does not depend on the machine's fonts.
TextFont TestFont() {
  TextFont font;
  font.Base = 1;
  font.PixelSize = 14;
  font.Advance.fill(8.0f);
  font.Ascent = 10;
  font.Descent = 4;
  return font;
}

TEST(PhaseBar, WheelFromMinusPiToPiWithFiveTicksAndLabels) {
  for (const auto &[w, h] : {std::pair{673, 470}, std::pair{1200, 500}}) {
    RecordingEngine rec(ViewerMatrices(w, h));
    DrawPhaseBar(rec, TestFont(), w, h);
    EXPECT_TRUE(DrewSoundly(rec));
    const auto strips = rec.Primitives(Primitive::QuadStrip);
    ASSERT_EQ(strips.size(), 1u);
    const auto &v = strips[0]->Vertices;
    // The strip runs along the bar in pairs of vertices: pair k is vertices 2k and 2k + 1, and
    // colourAt reads the first of the two.
    ASSERT_EQ(v.size() % 2, 0u);
    const std::size_t pairs = v.size() / 2;
    const auto colourAt = [&](std::size_t pair) {
      const ScenePoint p = ToScene(v[2 * pair]);
      return ColorRGB{static_cast<std::uint8_t>(p.R), static_cast<std::uint8_t>(p.G),
                      static_cast<std::uint8_t>(p.B)};
    };
    EXPECT_EQ(colourAt(0), PhaseWheelColor(-std::numbers::pi));
    // The middle pair must have phase 0 exactly, which takes an odd number of pairs: of 5 pairs,
    // index 2.
    EXPECT_EQ(colourAt(pairs / 2), PhaseWheelColor(0));
    EXPECT_EQ(colourAt(pairs - 1), PhaseWheelColor(std::numbers::pi));
    EXPECT_NEAR(v.front().X, 0.04, 1e-7);
    EXPECT_NEAR(v.back().X, 0.12, 1e-7);
    const auto lines = rec.Primitives(Primitive::Lines);
    ASSERT_EQ(lines.size(), 1u);
    // Two vertices to each of the five ticks; tick i starts at vertex 2i, at x = 0.04 + 0.02 i, so
    // the last stands at 0.12, the bar's right end.
    ASSERT_EQ(lines[0]->Vertices.size(), 10u);
    for (std::size_t i = 0; i < 5; ++i)
      EXPECT_NEAR(lines[0]->Vertices[2 * i].X, 0.04 + 0.02 * i, 1e-7) << i;
    const auto texts = rec.Texts();
    ASSERT_EQ(texts.size(), 5u);
    const auto ticks = PhaseBarTickPixelX(w);
    const auto places = PhaseBarLabelPlaces(TestFont(), w, h);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(texts[i]->Text, kPhaseTickTexts[i]);
      // A label's centre may lie up to 8 pixels, one glyph of the test font, from its tick.
      EXPECT_NEAR((places[i].Box.X0 + places[i].Box.X1) / 2, ticks[i], 8.0) << i;
      if (i > 0) {
        // Neighbouring labels may touch but not overlap.
        EXPECT_LE(places[i - 1].Box.X1, places[i].Box.X0) << "labels " << i - 1 << ", " << i;
      }
    }
    const PixelRect area = PhaseBarArea(TestFont(), w, h);
    EXPECT_LE(area.X0, places[0].Box.X0);
    EXPECT_GE(area.X1, places[4].Box.X1);
  }
}

} // namespace
