#include "plot/ColorBar.h"

#include "colormap/Palettes.h"
#include "plot/AxisTicks.h"
#include "plot/ScreenText.h"

#include <cmath>

namespace psiview {

using render::Engine;
using render::Primitive;

namespace {

constexpr double kLeft = 0.04, kRight = 0.12, kParamStep = 0.00025;
constexpr double kTop = -0.08, kBottom = -0.083, kTickEnd = -0.085;
constexpr double kDepth = -0.4;

void Vertex(Engine &engine, double x, double y) {
  engine.Vertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(kDepth));
}

void DrawStrip(Engine &engine, std::int16_t paletteKind, double ys) {
  engine.Begin(Primitive::QuadStrip);
  // A running double sum, not a counted loop: it ends one step short of 0.12.
  for (double t = kLeft; t <= kRight; t += kParamStep) {
    const ColorRGB c = PaletteColor(paletteKind, t, kRight, kLeft);
    engine.Color(c.R, c.G, c.B);
    Vertex(engine, t, kTop * ys);
    Vertex(engine, t, kBottom * ys);
  }
  engine.End();
}

void DrawTicks(Engine &engine, double ys, const ColorRGB &color) {
  engine.Color(color.R, color.G, color.B);
  engine.Begin(Primitive::Lines);
  for (double x : {kLeft, kLeft + (kRight - kLeft) * 0.5, kRight}) {
    Vertex(engine, x, kBottom * ys);
    Vertex(engine, x, kTickEnd * ys);
  }
  engine.End();
}

// The frustum's half-extents at the bar's depth, as the projection holds them.
constexpr double kHalfWidthAtBar = 0.1 / 0.3 * -kDepth;
double HalfHeightAtBar(int width, int height) {
  const float a = static_cast<float>(static_cast<long double>(height) / width);
  return kHalfWidthAtBar * a;
}

double Aspect(int width, int height) {
  return width > 0 ? static_cast<double>(height) / width : 1.0;
}

// Eye coordinates at the bar's depth of a window pixel.
double EyeX(double px, int width) {
  return (2.0 * px / width - 1.0) * kHalfWidthAtBar;
}
double EyeY(double py, int width, int height) {
  return (2.0 * py / height - 1.0) * HalfHeightAtBar(width, height);
}

// The backing lies a little behind the text, so the glyphs pass the depth test.
constexpr double kBackingDepth = kDepth * 1.0025;

} // namespace

double ColorBarYScale(double aspect) {
  if (!(aspect > 0) || !std::isfinite(aspect))
    return 1.0;
  // The visible half-height at the bar's depth is proportional to the aspect.
  return aspect / kColorBarDefaultAspect;
}

std::array<double, 3> ColorBarTickPixelX(int width) {
  std::array<double, 3> out{};
  const double xs[3] = {kLeft, kLeft + (kRight - kLeft) * 0.5, kRight};
  for (int i = 0; i < 3; ++i)
    out[i] = (xs[i] / kHalfWidthAtBar + 1.0) * 0.5 * width;
  return out;
}

double ColorBarTickEndPixelY(int width, int height) {
  const double y = kTickEnd * ColorBarYScale(Aspect(width, height));
  return (y / HalfHeightAtBar(width, height) + 1.0) * 0.5 * height;
}

std::array<PlacedText, 3> ColorBarLabelPlaces(bool showPsi2, const ValueExtremes &extremes,
                                              const TextFont &font, int width, int height) {
  const double lo = showPsi2 ? extremes.Psi2Min : extremes.PsiMin;
  const double hi = showPsi2 ? extremes.Psi2Max : extremes.PsiMax;
  const std::array<std::string, 3> texts = {ScientificText(lo), ScientificText((hi + lo) * 0.5),
                                            ScientificText(hi)};
  const std::array<TextExtent, 3> extents = {
      MeasureText(font, texts[0]), MeasureText(font, texts[1]), MeasureText(font, texts[2])};
  return CentreUnderTicks(texts, extents, ColorBarTickPixelX(width),
                          ColorBarTickEndPixelY(width, height), width);
}

PixelRect ColorBarArea(bool showPsi2, const ValueExtremes &extremes, const TextFont &font,
                       int width, int height) {
  const std::array<double, 3> ticks = ColorBarTickPixelX(width);
  const double top =
      (kTop * ColorBarYScale(Aspect(width, height)) / HalfHeightAtBar(width, height) + 1.0) * 0.5 *
      height;
  PixelRect area{ticks[0], 0, ticks[2], top + 1};
  for (const PlacedText &label : ColorBarLabelPlaces(showPsi2, extremes, font, width, height)) {
    area.X0 = std::min(area.X0, label.Box.X0);
    area.X1 = std::max(area.X1, label.Box.X1);
  }
  return area;
}

void DrawOverlay(Engine &engine, std::int16_t paletteKind, bool showPsi2,
                 const ValueExtremes &extremes, const TextFont &font, int width, int height,
                 const PlotColors &colors) {
  if (paletteKind == PaletteKinds::Uniform)
    return;
  const double ys = ColorBarYScale(Aspect(width, height));
  DrawStrip(engine, paletteKind, ys);
  DrawTicks(engine, ys, colors.Ticks);
  DrawColorBarLabels(engine, showPsi2, extremes, font, width, height, colors);
}

void DrawColorBarLabels(Engine &engine, bool showPsi2, const ValueExtremes &extremes,
                        const TextFont &font, int width, int height, const PlotColors &colors) {
  if (width <= 0 || height <= 0)
    return;
  const std::array<PlacedText, 3> labels =
      ColorBarLabelPlaces(showPsi2, extremes, font, width, height);
  engine.PushState();
  // In its own colour whatever normal the last frame left current.
  engine.Enable(render::Capability::Lighting, false);
  for (const PlacedText &label : labels) {
    // The backing in eye coordinates just behind the text's depth.
    const double f = kBackingDepth / kDepth;
    engine.Color(colors.Backing.R, colors.Backing.G, colors.Backing.B, colors.BackingAlpha);
    engine.Begin(Primitive::Quads);
    const double x0 = EyeX(label.Box.X0, width) * f, x1 = EyeX(label.Box.X1, width) * f;
    const double y0 = EyeY(label.Box.Y0, width, height) * f;
    const double y1 = EyeY(label.Box.Y1, width, height) * f;
    engine.VertexD(x0, y0, kBackingDepth);
    engine.VertexD(x1, y0, kBackingDepth);
    engine.VertexD(x1, y1, kBackingDepth);
    engine.VertexD(x0, y1, kBackingDepth);
    engine.End();
  }
  engine.Color(colors.Text.R, colors.Text.G, colors.Text.B);
  for (const PlacedText &label : labels)
    // A quarter pixel in, so the start lands inside its pixel whatever the rounding.
    engine.Text(font, EyeX(label.X + 0.25, width), EyeY(label.Y + 0.25, width, height), kDepth,
                label.Text);
  engine.PopState();
}

} // namespace psiview
