#pragma once
// The colour bar drawn in eye coordinates before the camera transform: the whole
// palette as a thin strip in the lower right, three white ticks and three labels
// (lower end, mean, upper end of the displayed quantity), drawn through the seam.
#include "glview/TextFont.h"
#include "plot/ColorRange.h"
#include "plot/OverlayLayout.h"
#include "plot/PlotColors.h"
#include "plot/ValueScale.h"
#include "render/Engine.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace psiview {

// Height / width of the window shape the bar's positions were laid out for
// (673 x 470); there they are exactly the fixed ones.
inline constexpr double kColorBarDefaultAspect = 470.0 / 673.0;

// The factor applied to the bar's y positions so that it keeps its place relative
// to the window's lower edge at any shape: 1 at the default shape, and also for an
// aspect that is not positive and finite (no usable window).
double ColorBarYScale(double aspect);

// What the bar shows besides the strip: its ticks (BarTick positions along the strip,
// 0 at its left end) with their labels, and a note above the strip (empty: none).
struct ColorBarContent {
  std::vector<BarTick> Ticks;
  std::string Note;
};

// The extremes' three labels, as the bar has always shown them.
ColorBarContent LinearColorBar(bool showPsi2, const ValueExtremes &extremes);
// The mapping's ticks (ColorBarTicks), as many decades as fit side by side under the
// strip in this font (only the two ends when even the linear three would touch),
// and the note.
ColorBarContent ColorBarFor(const ColorMapping &mapping, std::string note, const TextFont &font,
                            int width);

// Strip, ticks and labels in the text colour on their backings (or only the strip and
// ticks, or only the labels with their backings); nothing for the uniform palette.
enum class BarParts { All, Graphics, Labels };
void DrawColorBar(render::Engine &engine, std::int16_t paletteKind, const ColorBarContent &content,
                  const TextFont &font, int width, int height, const PlotColors &colors = {},
                  BarParts parts = BarParts::All);
// The labels centred under their ticks, then the note (right-aligned above the strip).
std::vector<PlacedText> ColorBarTexts(const ColorBarContent &content, const TextFont &font,
                                      int width, int height);
PixelRect ColorBarArea(const ColorBarContent &content, const TextFont &font, int width, int height);

// DrawColorBar of LinearColorBar. width, height: the client area in pixels.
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
