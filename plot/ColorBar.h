#pragma once
// The colour bar drawn in eye coordinates before the camera transform: the whole
// palette as a thin strip in the lower right, three white ticks and three labels
// (lower end, mean, upper end of the displayed quantity), drawn through the seam.
#include "glview/TextFont.h"
#include "plot/OverlayLayout.h"
#include "plot/PlotColors.h"
#include "plot/ValueScale.h"
#include "render/Engine.h"

#include <array>
#include <cstdint>

namespace psiview {

// Height / width of the window shape the bar's positions were laid out for
// (673 x 470); there they are exactly the fixed ones.
inline constexpr double kColorBarDefaultAspect = 470.0 / 673.0;

// The factor applied to the bar's y positions so that it keeps its place relative
// to the window's lower edge at any shape: 1 at the default shape, and also for an
// aspect that is not positive and finite (no usable window).
double ColorBarYScale(double aspect);

// Nothing for the uniform palette (5). width, height: the client area in pixels.
void DrawOverlay(render::Engine &engine, std::int16_t paletteKind, bool showPsi2,
                 const ValueExtremes &extremes, const TextFont &font, int width, int height,
                 const PlotColors &colors = {});

// "%4.2e" (with a full stop) of lo, (hi + lo) * 0.5 and hi: Psi^2's extremes when
// showPsi2, else Psi's; in the text colour, each centred under its tick on its backing.
void DrawColorBarLabels(render::Engine &engine, bool showPsi2, const ValueExtremes &extremes,
                        const TextFont &font, int width, int height, const PlotColors &colors = {});

// Where the labels go, in window pixels (y up from the lower edge).
std::array<PlacedText, 3> ColorBarLabelPlaces(bool showPsi2, const ValueExtremes &extremes,
                                              const TextFont &font, int width, int height);
// The ticks' pixel columns, and the pixel row of their lower ends.
std::array<double, 3> ColorBarTickPixelX(int width);
double ColorBarTickEndPixelY(int width, int height);
// Strip, ticks and labels together: what other texts keep clear of.
PixelRect ColorBarArea(bool showPsi2, const ValueExtremes &extremes, const TextFont &font,
                       int width, int height);

} // namespace psiview
