/*
 * Draws the phase colour bar in eye coordinates at a fixed depth, and works out in window pixels
 * where its labels go. Tick columns and the tick end come from the colour bar's own functions,
 * labels are placed by CentreUnderTicks, and EyeX and EyeY carry the pixel results back to eye
 * space for drawing. PhaseBarArea uses the same label places as DrawPhaseBar, so the area reported
 * to other texts matches what is drawn.
 */
#include "plot/PhaseBar.h"

#include "plot/ColorBar.h"
#include "plot/PhaseColors.h"
#include "plot/ScreenText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace psiview {

using render::Engine;
using render::Primitive;

namespace {

// The colour bar's place in eye coordinates (plot/ColorBar.cpp).
constexpr double kLeft = 0.04, kRight = 0.12;
constexpr double kTop = -0.08, kBottom = -0.083, kTickEnd = -0.085;
constexpr double kDepth = -0.4;
// Half the visible width at the bar's depth: 0.1 / 0.3 * 0.4 = 0.1333, so the strip from 0.04 to
// 0.12 lies in the right half of the window.
constexpr double kHalfWidthAtBar = 0.1 / 0.3 * -kDepth;
constexpr int kSteps = 320;

double Aspect(int width, int height) {
  return width > 0 ? static_cast<double>(height) / width : 1.0;
}
// Needs a nonzero width; DrawPhaseBar returns on an empty window before it gets here.
double HalfHeightAtBar(int width, int height) {
  const float a = static_cast<float>(static_cast<long double>(height) / width);
  return kHalfWidthAtBar * a;
}
// Maps pixel 0 to -kHalfWidthAtBar, the middle to 0 and the right edge to +kHalfWidthAtBar.
double EyeX(double px, int width) {
  return (2.0 * px / width - 1.0) * kHalfWidthAtBar;
}
double EyeY(double py, int width, int height) {
  return (2.0 * py / height - 1.0) * HalfHeightAtBar(width, height);
}
void Vertex(Engine &engine, double x, double y) {
  engine.Vertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(kDepth));
}

} // namespace

std::array<double, 5> PhaseBarTickPixelX(int width) {
  const std::array<double, 3> ends = ColorBarTickPixelX(width);
  // The colour bar gives left, middle and right; the quarter ticks are the midpoints between
  // neighbours.
  return {ends[0], (ends[0] + ends[1]) * 0.5, ends[1], (ends[1] + ends[2]) * 0.5, ends[2]};
}

std::array<PlacedText, 5> PhaseBarLabelPlaces(const TextFont &font, int width, int height) {
  const std::array<double, 5> x = PhaseBarTickPixelX(width);
  const double tickEnd = ColorBarTickEndPixelY(width, height);
  std::array<TextExtent, 5> e{};
  for (std::size_t i = 0; i < 5; ++i)
    e[i] = MeasureText(font, kPhaseTickTexts[i]);
  const auto even = CentreUnderTicks({kPhaseTickTexts[0], kPhaseTickTexts[2], kPhaseTickTexts[4]},
                                     {e[0], e[2], e[4]}, {x[0], x[2], x[4]}, tickEnd, width);
  // CentreUnderTicks takes exactly three labels, so five need two calls. Here the fourth label is
  // passed twice to fill the array, and its second copy is dropped when the results are
  // interleaved below.
  const auto odd = CentreUnderTicks({kPhaseTickTexts[1], kPhaseTickTexts[3], kPhaseTickTexts[3]},
                                    {e[1], e[3], e[3]}, {x[1], x[3], x[3]}, tickEnd, width);
  return {even[0], odd[0], even[1], odd[1], even[2]};
}

PixelRect PhaseBarArea(const TextFont &font, int width, int height) {
  const std::array<double, 5> ticks = PhaseBarTickPixelX(width);
  // The inverse of EyeY: the strip's top edge goes from eye height to a fraction of the window and
  // then to pixels.
  const double top =
      (kTop * ColorBarYScale(Aspect(width, height)) / HalfHeightAtBar(width, height) + 1.0) * 0.5 *
      height;
  // Starts at the window's lower edge and ends a pixel above the strip, so labels can only widen
  // it sideways.
  PixelRect area{ticks[0], 0, ticks[4], top + 1};
  for (const PlacedText &label : PhaseBarLabelPlaces(font, width, height)) {
    area.X0 = std::min(area.X0, label.Box.X0);
    area.X1 = std::max(area.X1, label.Box.X1);
  }
  return area;
}

void DrawPhaseBar(Engine &engine, const TextFont &font, int width, int height,
                  const PlotColors &colors) {
  if (width <= 0 || height <= 0)
    return;
  const double ys = ColorBarYScale(Aspect(width, height));
  engine.Begin(Primitive::QuadStrip);
  // Both ends are included: 321 vertex pairs make 320 quads. The first and last pairs get the same
  // hue, as -pi and pi are one point on the wheel.
  for (int k = 0; k <= kSteps; ++k) {
    const double f = static_cast<double>(k) / kSteps;
    const ColorRGB c = PhaseWheelColor(-std::numbers::pi + 2 * std::numbers::pi * f);
    engine.Color(c.R, c.G, c.B, 255);
    const double x = kLeft + (kRight - kLeft) * f;
    Vertex(engine, x, kTop * ys);
    Vertex(engine, x, kBottom * ys);
  }
  engine.End();
  engine.Color(colors.Ticks.R, colors.Ticks.G, colors.Ticks.B, 255);
  engine.Begin(Primitive::Lines);
  for (int i = 0; i < 5; ++i) {
    const double x = kLeft + (kRight - kLeft) * i / 4.0;
    Vertex(engine, x, kBottom * ys);
    Vertex(engine, x, kTickEnd * ys);
  }
  engine.End();
  const std::array<PlacedText, 5> labels = PhaseBarLabelPlaces(font, width, height);
  engine.PushState();
  engine.Enable(render::Capability::Lighting, false);
  // The backings lie slightly behind the texts, at -0.401 against -0.4. Scaling x and y by the
  // same factor f keeps them on the same window pixels under the perspective view.
  constexpr double kBackingDepth = kDepth * 1.0025;
  const double f = kBackingDepth / kDepth;
  for (const PlacedText &label : labels) {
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
  engine.Color(colors.Text.R, colors.Text.G, colors.Text.B, 255);
  // Texts follow after all the backings, so no label is covered by its neighbour's backing. Label
  // starts are whole pixels; the quarter pixel keeps rounding in the conversion from dropping them
  // into the pixel before.
  for (const PlacedText &label : labels)
    engine.Text(font, EyeX(label.X + 0.25, width), EyeY(label.Y + 0.25, width, height), kDepth,
                label.Text);
  engine.PopState();
}

} // namespace psiview
