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

// A tick's place along the strip in eye coordinates; the ends and the middle exactly
// where the three fixed ticks have always been.
double TickX(double t) {
  if (t <= 0.0)
    return kLeft;
  if (t >= 1.0)
    return kRight;
  if (t == 0.5)
    return kLeft + (kRight - kLeft) * 0.5;
  return kLeft + (kRight - kLeft) * t;
}

void DrawTicks(Engine &engine, double ys, const std::vector<BarTick> &ticks,
               const ColorRGB &color) {
  engine.Color(color.R, color.G, color.B);
  engine.Begin(Primitive::Lines);
  for (const BarTick &tick : ticks) {
    const double x = TickX(tick.Position);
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

// Whether neighbouring labels, centred under their ticks, would touch.
bool LabelsOverlap(const std::vector<BarTick> &ticks, const TextFont &font, int width) {
  double previousEnd = -1e300;
  for (const BarTick &tick : ticks) {
    const double px = (TickX(tick.Position) / kHalfWidthAtBar + 1.0) * 0.5 * width;
    const PixelRect box =
        CentreUnderTick(tick.Text, MeasureText(font, tick.Text), px, 0, width).Box;
    if (box.X0 < previousEnd)
      return true;
    previousEnd = box.X1;
  }
  return false;
}

// The pixel row of the strip's upper edge.
double StripTopPixelY(int width, int height) {
  return (kTop * ColorBarYScale(Aspect(width, height)) / HalfHeightAtBar(width, height) + 1.0) *
         0.5 * height;
}

void DrawLabels(Engine &engine, const std::vector<PlacedText> &labels, const TextFont &font,
                int width, int height, const PlotColors &colors) {
  if (width <= 0 || height <= 0)
    return;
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

ColorBarContent LinearColorBar(bool showPsi2, const ValueExtremes &extremes) {
  const double lo = showPsi2 ? extremes.Psi2Min : extremes.PsiMin;
  const double hi = showPsi2 ? extremes.Psi2Max : extremes.PsiMax;
  return {{{0.0, ScientificText(lo)},
           {0.5, ScientificText((hi + lo) * 0.5)},
           {1.0, ScientificText(hi)}},
          {}};
}

ColorBarContent ColorBarFor(const ColorMapping &mapping, std::string note, const TextFont &font,
                            int width) {
  // Decade labels all have the width of "1e-03"; with a backing's pad either side and
  // a little air they need this much apart.
  const TextExtent e = MeasureText(font, "1e-03");
  const double apart = e.Width + 2 * BackingPad(e.Ascent, e.Descent) + 4;
  const std::array<double, 3> ends = ColorBarTickPixelX(width);
  const int most = std::max(2, static_cast<int>((ends[2] - ends[0]) / apart) + 1);
  ColorBarContent content{ColorBarTicks(mapping, most), std::move(note)};
  // Labels too wide to stand side by side (large texts): only the two ends.
  if (content.Ticks.size() > 2 && LabelsOverlap(content.Ticks, font, width))
    content.Ticks = {content.Ticks.front(), content.Ticks.back()};
  return content;
}

std::vector<PlacedText> ColorBarTexts(const ColorBarContent &content, const TextFont &font,
                                      int width, int height) {
  std::vector<PlacedText> out;
  const double tickEnd = ColorBarTickEndPixelY(width, height);
  for (const BarTick &tick : content.Ticks) {
    const double px = (TickX(tick.Position) / kHalfWidthAtBar + 1.0) * 0.5 * width;
    out.push_back(CentreUnderTick(tick.Text, MeasureText(font, tick.Text), px, tickEnd, width));
  }
  if (!content.Note.empty()) {
    const TextExtent e = MeasureText(font, content.Note);
    const double pad = BackingPad(e.Ascent, e.Descent);
    const double top = StripTopPixelY(width, height);
    out.push_back(PlaceAt(content.Note, e, std::max(pad, std::floor(width - pad - e.Width)),
                          std::ceil(top + pad + e.Descent + 1)));
  }
  return out;
}

std::array<PlacedText, 3> ColorBarLabelPlaces(bool showPsi2, const ValueExtremes &extremes,
                                              const TextFont &font, int width, int height) {
  const std::vector<PlacedText> texts =
      ColorBarTexts(LinearColorBar(showPsi2, extremes), font, width, height);
  return {texts[0], texts[1], texts[2]};
}

PixelRect ColorBarArea(const ColorBarContent &content, const TextFont &font, int width,
                       int height) {
  const std::array<double, 3> ticks = ColorBarTickPixelX(width);
  PixelRect area{ticks[0], 0, ticks[2], StripTopPixelY(width, height) + 1};
  for (const PlacedText &label : ColorBarTexts(content, font, width, height)) {
    area.X0 = std::min(area.X0, label.Box.X0);
    area.X1 = std::max(area.X1, label.Box.X1);
    area.Y1 = std::max(area.Y1, label.Box.Y1);
  }
  return area;
}

PixelRect ColorBarArea(bool showPsi2, const ValueExtremes &extremes, const TextFont &font,
                       int width, int height) {
  return ColorBarArea(LinearColorBar(showPsi2, extremes), font, width, height);
}

void DrawOverlay(Engine &engine, std::int16_t paletteKind, bool showPsi2,
                 const ValueExtremes &extremes, const TextFont &font, int width, int height,
                 const PlotColors &colors) {
  DrawColorBar(engine, paletteKind, LinearColorBar(showPsi2, extremes), font, width, height,
               colors);
}

void DrawColorBar(Engine &engine, std::int16_t paletteKind, const ColorBarContent &content,
                  const TextFont &font, int width, int height, const PlotColors &colors,
                  BarParts parts) {
  if (paletteKind == PaletteKinds::Uniform)
    return;
  if (parts != BarParts::Labels) {
    const double ys = ColorBarYScale(Aspect(width, height));
    DrawStrip(engine, paletteKind, ys);
    DrawTicks(engine, ys, content.Ticks, colors.Ticks);
  }
  if (parts != BarParts::Graphics)
    DrawLabels(engine, ColorBarTexts(content, font, width, height), font, width, height, colors);
}

void DrawColorBarLabels(Engine &engine, bool showPsi2, const ValueExtremes &extremes,
                        const TextFont &font, int width, int height, const PlotColors &colors) {
  if (width <= 0 || height <= 0)
    return;
  DrawLabels(engine, ColorBarTexts(LinearColorBar(showPsi2, extremes), font, width, height), font,
             width, height, colors);
}

} // namespace psiview
