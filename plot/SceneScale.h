#pragma once
// How grid units become scene units along x and y. In grid units (the start view)
// a unit of the grid is a unit of the scene; the fitted view scales the display
// window to a fixed span, so every grid's box has the same proportions (Box), or
// scales both axes alike so the longer side has that span (Data, the grid's own
// proportions). Heights stay as ScaleTarget sets them. Plain C++.
#include "plot/DisplayWindow.h"

#include <cstdint>

namespace psiview {

enum class SceneProportions : std::uint8_t { GridUnits, Box, Data };

// The scene size of the display window's longer side in a fitted view.
inline constexpr double kSceneSpan = 16.0;

struct SceneScale {
  double X = 1.0, Y = 1.0; // scene units per grid unit
};

// An axis without extent takes the other's factor (or 1); a factor that would not
// be finite and positive (an extent too small for double) stays 1.
SceneScale SceneScaleFor(const DisplayRange &range, SceneProportions proportions);

} // namespace psiview
