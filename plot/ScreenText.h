#pragma once
// Texts drawn flat on the window, in pixels, over everything drawn before: each on
// its dark, partly transparent backing, in white. Needs a current context; leaves
// the matrices and the GL state as it found them.
#include "glview/TextFont.h"
#include "plot/OverlayLayout.h"

#include <vector>

namespace psiview {

// The alpha of the backing (0..255): the picture shows faintly through it.
inline constexpr unsigned char kBackingAlpha = 166;

void DrawScreenTexts(const std::vector<PlacedText> &texts, const TextFont &font, int width,
                     int height);

// The measures of a text in a font.
TextExtent MeasureText(const TextFont &font, const std::string &text);

} // namespace psiview
