#pragma once
// The plot in immediate mode: the cells of the index window, thinned by Step, as
// points, line strips, a lit surface or impulses, then the white frame box. Needs
// a current GL context; changes no GL state but the current colour and normal.
#include "plot/PlotView.h"

namespace psiview {

class PlotArrays;

// How DrawScene sends the geometry: anew each frame, or from cached arrays.
enum class RenderPath { Immediate, Arrays };

// Nothing at all (not even the frame box) without a grid or allocated cells.
void DrawScene(const PlotView &view);
// The same picture through the chosen path; arrays rebuilds lazily when stale.
void DrawScene(const PlotView &view, RenderPath path, PlotArrays &arrays);

// The plot kinds and the box; each expects HasPlotData(view).
void DrawPoints(const PlotView &view);
void DrawLines(const PlotView &view);
void DrawSurface(const PlotView &view);
void DrawImpulses(const PlotView &view);
void DrawFrameBox(const PlotView &view);

// Light 3: diffuse (0.5, 0.5, 0.5, 1), other parameters at their defaults, enabled.
void SetupPlotLights();

} // namespace psiview
