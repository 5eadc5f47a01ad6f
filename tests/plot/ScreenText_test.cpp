// Texts laid flat on the window, on the recording backend: each backing and text at
// its pixels whatever the transform in force, on top of the scene (no depth test,
// unlit, blended), in the colours given, with the transform and state put back.
#include "plot/ScreenText.h"

#include "tests/plot/PlotRecording.h"

#include <vector>

using namespace psiview;
using render::Primitive;
using render::RecordingEngine;

namespace {

// A perspective view with a shifted camera, so a text drawn under the scene's own transform would
// miss its pixel. The viewport has the same 640 by 480 that the tests pass as the window size.
render::Matrices SceneMatrices() {
  render::Matrices m;
  m.Projection = render::FrustumMatrix(-0.1, 0.1, -0.07, 0.07, 0.3, 1000);
  m.ModelView[14] = -10; // a camera backed off
  m.Viewport = {0, 0, 640, 480};
  return m;
}

// All five flags are the opposite of those expected on the drawn items below, so a flag that is
// not set, or not put back, fails a comparison.
const render::DrawState kScene{true, true, false, true, true, 1, 1};

TEST(ScreenText, BackingsAndTextsAtTheirPixelsOnTopOfTheScene) {
  const std::vector<PlacedText> texts = {{"x=1", 10, 20, {6, 14, 40, 34}},
                                         {"Psi", 300.5, 400, {296, 395, 330, 412}}};
  TextFont font;
  font.PixelSize = 14;
  // The second set of colours catches a drawing that ignores its argument and happens to match the
  // defaults.
  for (const PlotColors &colors :
       {PlotColors{}, PlotColors{{}, {}, {}, {0, 0, 0}, {255, 255, 255}, 90}}) {
    RecordingEngine rec(SceneMatrices(), kScene);
    // A colour unlike those being drawn, so the blue of 3 read back afterwards shows that the
    // current colour was restored.
    rec.Color(1, 2, 3);
    DrawScreenTexts(rec, texts, font, 640, 480, colors);
    ASSERT_TRUE(DrewSoundly(rec));
    EXPECT_EQ(rec.CurrentMatrices(), SceneMatrices()) << "transform put back";
    EXPECT_EQ(rec.State(), kScene) << "state put back";
    EXPECT_EQ(ToScene(rec.Current()).B, 3) << "colour put back";
    const auto quads = rec.Primitives(Primitive::Quads);
    const auto drawn = rec.Texts();
    ASSERT_EQ(quads.size(), 2u);
    ASSERT_EQ(drawn.size(), 2u);
    // These are pointers to recorded items, so a lower address means drawn earlier, provided the
    // recording keeps its items in one array in drawing order.
    EXPECT_LT(quads[1], drawn[0]) << "the backings first, then the texts over them";
    for (std::size_t i = 0; i < 2; ++i) {
      const PixelRect &b = texts[i].Box;
      // The corners run round the box from (X0, Y0), the order the quad's vertices must have: (6,
      // 14), (40, 14), (40, 34), (6, 34) for the first text.
      const double corners[4][2] = {{b.X0, b.Y0}, {b.X1, b.Y0}, {b.X1, b.Y1}, {b.X0, b.Y1}};
      for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(quads[i]->Window(k).X, corners[k][0], 1e-9);
        EXPECT_NEAR(quads[i]->Window(k).Y, corners[k][1], 1e-9);
        EXPECT_EQ(ToScene(quads[i]->Vertices[k]).R, colors.Backing.R);
        EXPECT_FLOAT_EQ(quads[i]->Vertices[k].A, colors.BackingAlpha / 255.0f);
      }
      EXPECT_EQ(drawn[i]->Text, texts[i].Text);
      EXPECT_EQ(drawn[i]->FontPixelSize, 14);
      // The shift is added to the position as given, fractions included: 10 lands at 10.25 and
      // 300.5 at 300.75.
      EXPECT_NEAR(drawn[i]->Window().X, texts[i].X + 0.25, 1e-9) << "a quarter pixel in";
      EXPECT_NEAR(drawn[i]->Window().Y, texts[i].Y + 0.25, 1e-9);
      EXPECT_EQ(ToScene(drawn[i]->Vertices[0]).G, colors.Text.G);
      for (const render::Drawn *d : {quads[i], drawn[i]})
        EXPECT_EQ(d->State, (render::DrawState{false, false, true, false, false, 1, 1}));
    }
  }
}

TEST(ScreenText, NothingForNoTextsOrNoWindow) {
  const std::vector<PlacedText> one = {{"a", 1, 1, {0, 0, 9, 9}}};
  // Each row spoils one thing only: the list is empty, the width is 0 or the height is 0.
  for (const auto &[texts, w, h] : {std::tuple{std::vector<PlacedText>{}, 640, 480},
                                    std::tuple{one, 0, 480}, std::tuple{one, 640, 0}}) {
    RecordingEngine rec(SceneMatrices(), kScene);
    DrawScreenTexts(rec, texts, TextFont{}, w, h);
    EXPECT_TRUE(rec.Items().empty());
    EXPECT_EQ(rec.State(), kScene);
  }
}

} // namespace
