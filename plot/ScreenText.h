#pragma once
// Texts drawn flat on the window, in pixels, over everything drawn before: each on
// its partly transparent backing, in the text colour. Leaves the engine's
// transform and state as it found them.
#include "glview/TextFont.h"
#include "plot/OverlayLayout.h"
#include "plot/PlotColors.h"
#include "render/Engine.h"

#include <vector>

namespace psiview {

// The alpha of the backing (0..255) by default: the picture shows faintly through it.
inline constexpr unsigned char kBackingAlpha = PlotColors{}.BackingAlpha;

void DrawScreenTexts(render::Engine &engine, const std::vector<PlacedText> &texts,
                     const TextFont &font, int width, int height, const PlotColors &colors = {});

// The measures of a text in a font.
TextExtent MeasureText(const TextFont &font, const std::string &text);

} // namespace psiview
