#pragma once
// The colour bar of a colouring by the phase: the hue wheel from -pi to pi as a strip
// where the colour bar lies, five ticks at -pi, -pi/2, 0, pi/2 and pi and their
// labels, drawn through the seam.
#include "glview/TextFont.h"
#include "plot/OverlayLayout.h"
#include "plot/PlotColors.h"
#include "render/Engine.h"

#include <array>

namespace psiview {

inline constexpr std::array<const char *, 5> kPhaseTickTexts = {"-pi", "-pi/2", "0", "pi/2", "pi"};

// The ticks' pixel columns: the colour bar's ends and middle, and halfway between.
std::array<double, 5> PhaseBarTickPixelX(int width);
// The labels, each centred under its tick on its backing (window pixels, y up).
std::array<PlacedText, 5> PhaseBarLabelPlaces(const TextFont &font, int width, int height);
// Strip, ticks and labels together: what other texts keep clear of.
PixelRect PhaseBarArea(const TextFont &font, int width, int height);

void DrawPhaseBar(render::Engine &engine, const TextFont &font, int width, int height,
                  const PlotColors &colors = {});

} // namespace psiview
