#pragma once
// Axes along three edges of the box the frame box spans: x and y along the bottom
// edges nearest the viewer, the displayed quantity up a vertical edge on the box's
// outline, so that their texts lie outside the plot's picture; lines and
// tick marks at round values in the scene's transform, their numbers (grid
// coordinates, and the quantity's own units for the height) and the letters x, y
// and Psi or |Psi|^2 as texts for the screen.
#include "glview/TextFont.h"
#include "plot/OverlayLayout.h"
#include "plot/PlotView.h"
#include "plot/SceneTransform.h"
#include "render/Engine.h"

#include <vector>

namespace psiview {

// The axis lines and ticks in color, on the edges the engine's current transform
// shows nearest; expects HasPlotData(view).
void DrawAxisLines(render::Engine &engine, const PlotView &view, const ColorRGB &color);

// The axes' texts placed on the screen through the transform, the letters first,
// each left out where it would leave the window or overlap a box already taken
// (taken grows by the boxes placed).
std::vector<PlacedText> PlaceAxisTexts(const PlotView &view, const SceneTransform &transform,
                                       const TextFont &font, std::vector<PixelRect> &taken);

// The engine's current model-view, projection and viewport.
SceneTransform ReadSceneTransform(const render::Engine &engine);

} // namespace psiview
