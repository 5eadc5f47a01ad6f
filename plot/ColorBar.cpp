#include "plot/ColorBar.h"

#include "colormap/Palettes.h"
#include "glview/Glnapisy.h"
#include "plot/AxisTicks.h"
#include "plot/ScreenText.h"

#include <cmath>

namespace psiview {

namespace {

constexpr double kLeft = 0.04, kRight = 0.12, kParamStep = 0.00025;
constexpr double kTop = -0.08, kBottom = -0.083, kTickEnd = -0.085;
constexpr double kDepth = -0.4;

void Vertex(double x, double y) {
  glVertex3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(kDepth));
}

void DrawStrip(std::int16_t paletteKind, double ys) {
  glBegin(GL_QUAD_STRIP);
  // A running double sum, not a counted loop: it ends one step short of 0.12.
  for (double t = kLeft; t <= kRight; t += kParamStep) {
    const ColorRGB c = PaletteColor(paletteKind, t, kRight, kLeft);
    glColor3ub(c.R, c.G, c.B);
    Vertex(t, kTop * ys);
    Vertex(t, kBottom * ys);
  }
  glEnd();
}

void DrawTicks(double ys) {
  glColor3ub(255, 255, 255);
  glBegin(GL_LINES);
  for (double x : {kLeft, kLeft + (kRight - kLeft) * 0.5, kRight}) {
    Vertex(x, kBottom * ys);
    Vertex(x, kTickEnd * ys);
  }
  glEnd();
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

void DrawOverlay(std::int16_t paletteKind, bool showPsi2, const ValueExtremes &extremes,
                 const TextFont &font, int width, int height) {
  if (paletteKind == PaletteKinds::Uniform)
    return;
  const double ys = ColorBarYScale(Aspect(width, height));
  DrawStrip(paletteKind, ys);
  DrawTicks(ys);
  DrawColorBarLabels(showPsi2, extremes, font, width, height);
}

void DrawColorBarLabels(bool showPsi2, const ValueExtremes &extremes, const TextFont &font,
                        int width, int height) {
  if (width <= 0 || height <= 0)
    return;
  const std::array<PlacedText, 3> labels =
      ColorBarLabelPlaces(showPsi2, extremes, font, width, height);
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING); // white whatever normal the last frame left current
  for (const PlacedText &label : labels) {
    // The backing in eye coordinates just behind the text's depth.
    const double f = kBackingDepth / kDepth;
    glColor4ub(0, 0, 0, kBackingAlpha);
    glBegin(GL_QUADS);
    const double x0 = EyeX(label.Box.X0, width) * f, x1 = EyeX(label.Box.X1, width) * f;
    const double y0 = EyeY(label.Box.Y0, width, height) * f;
    const double y1 = EyeY(label.Box.Y1, width, height) * f;
    glVertex3d(x0, y0, kBackingDepth);
    glVertex3d(x1, y0, kBackingDepth);
    glVertex3d(x1, y1, kBackingDepth);
    glVertex3d(x0, y1, kBackingDepth);
    glEnd();
  }
  glColor3ub(255, 255, 255);
  for (const PlacedText &label : labels) {
    // A quarter pixel in, so the start lands inside its pixel whatever the rounding.
    glRasterPos3d(EyeX(label.X + 0.25, width), EyeY(label.Y + 0.25, width, height), kDepth);
    PrintText(font.Base, "%s", label.Text.c_str());
  }
  glPopAttrib();
}

} // namespace psiview
