#pragma once
// The colour bar drawn in eye coordinates before the camera transform: the whole
// palette as a thin strip in the lower right, three white ticks and three labels
// (lower end, mean, upper end of the displayed quantity). Needs a current context.
#include "plot/ValueScale.h"

#include <GL/gl.h>
#include <cstdint>

// Height / width of the window shape the bar's positions were laid out for
// (673 x 470); there they are exactly the fixed ones.
inline constexpr double kColorBarDefaultAspect = 470.0 / 673.0;

// The factor applied to the bar's y positions so that it keeps its place relative
// to the window's lower edge at any shape: 1 at the default shape, and also for an
// aspect that is not positive and finite (no usable window).
double ColorBarYScale(double aspect);

// Nothing for the uniform palette (5). aspect = client height / client width.
void DrawOverlay(std::int16_t paletteKind, bool showPsi2, const ValueExtremes &extremes,
                 GLuint fontBase, double aspect);

// "%4.2e" of lo, (hi + lo) * 0.5 and hi: Psi^2's extremes when showPsi2, else Psi's.
void DrawColorBarLabels(bool showPsi2, const ValueExtremes &extremes, GLuint fontBase,
                        double aspect);
