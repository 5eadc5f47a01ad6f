#include "plot/ScreenText.h"

namespace psiview {

using render::Capability;

TextExtent MeasureText(const TextFont &font, const std::string &text) {
  return {font.Width(text), font.Ascent, font.Descent};
}

void DrawScreenTexts(render::Engine &engine, const std::vector<PlacedText> &texts,
                     const TextFont &font, int width, int height, const PlotColors &colors) {
  if (texts.empty() || width <= 0 || height <= 0)
    return;
  engine.PushState();
  engine.Enable(Capability::Lighting, false);
  engine.Enable(Capability::Texture, false);
  engine.Enable(Capability::Fog, false);
  engine.Enable(Capability::DepthTest, false); // on top, and the depth buffer keeps the scene alone
  engine.Enable(Capability::Blend, true);
  engine.PushTransform();
  engine.Orthographic(0, width, 0, height, -1, 1);
  const ColorRGB &b = colors.Backing;
  engine.Color(b.R, b.G, b.B, colors.BackingAlpha);
  for (const PlacedText &t : texts) {
    // As glRect would: one quad, counter-clockwise.
    engine.Begin(render::Primitive::Quads);
    engine.VertexD(t.Box.X0, t.Box.Y0, 0);
    engine.VertexD(t.Box.X1, t.Box.Y0, 0);
    engine.VertexD(t.Box.X1, t.Box.Y1, 0);
    engine.VertexD(t.Box.X0, t.Box.Y1, 0);
    engine.End();
  }
  engine.Color(colors.Text.R, colors.Text.G, colors.Text.B);
  for (const PlacedText &t : texts)
    // A quarter pixel in, so the start lands inside its pixel whatever the rounding.
    engine.Text(font, t.X + 0.25, t.Y + 0.25, 0, t.Text);
  engine.PopTransform();
  engine.PopState();
}

} // namespace psiview
