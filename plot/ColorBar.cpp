#include "plot/ColorBar.h"

#include "colormap/Palettes.h"
#include "glview/Glnapisy.h"

#include <cmath>

namespace {

constexpr double kLeft = 0.04, kRight = 0.12, kParamStep = 0.00025;
constexpr double kTop = -0.08, kBottom = -0.083, kTickEnd = -0.085, kLabelY = -0.09;
constexpr double kDepth = -0.4;
// Each label starts 0.015 left of its tick.
constexpr double kLabelX[3] = {0.025, 0.065, 0.105};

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

void PrintLabel(GLuint fontBase, double x, double ys, double value) {
  glRasterPos3f(static_cast<float>(x), static_cast<float>(kLabelY * ys),
                static_cast<float>(kDepth));
  PrintText(fontBase, "%4.2e", value);
}

} // namespace

double ColorBarYScale(double aspect) {
  if (!(aspect > 0) || !std::isfinite(aspect))
    return 1.0;
  // The visible half-height at the bar's depth is proportional to the aspect.
  return aspect / kColorBarDefaultAspect;
}

void DrawOverlay(std::int16_t paletteKind, bool showPsi2, const ValueExtremes &extremes,
                 GLuint fontBase, double aspect) {
  if (paletteKind == 5)
    return;
  const double ys = ColorBarYScale(aspect);
  DrawStrip(paletteKind, ys);
  DrawTicks(ys);
  DrawColorBarLabels(showPsi2, extremes, fontBase, aspect);
}

void DrawColorBarLabels(bool showPsi2, const ValueExtremes &extremes, GLuint fontBase,
                        double aspect) {
  const double lo = showPsi2 ? extremes.Psi2Min : extremes.PsiMin;
  const double hi = showPsi2 ? extremes.Psi2Max : extremes.PsiMax;
  const double ys = ColorBarYScale(aspect);
  glColor3ub(255, 255, 255);
  PrintLabel(fontBase, kLabelX[0], ys, lo);
  PrintLabel(fontBase, kLabelX[1], ys, (hi + lo) * 0.5);
  PrintLabel(fontBase, kLabelX[2], ys, hi);
}
