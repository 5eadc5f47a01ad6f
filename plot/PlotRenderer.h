#pragma once
// The plot in immediate mode through the drawing seam: the cells of the index
// window, thinned by Step, as points, line strips, a lit surface or impulses,
// then the frame box. Changes no state of the engine but the current colour and
// normal.
#include "plot/PlotColors.h"
#include "plot/PlotView.h"
#include "render/Engine.h"

namespace psiview {

class PlotArrays;

// How DrawScene sends the geometry: anew each frame, or from cached arrays.
enum class RenderPath { Immediate, Arrays };

// Nothing at all (not even the frame box) without a grid or allocated cells.
void DrawScene(render::Engine &engine, const PlotView &view, const PlotColors &colors = {});
// The same picture through the chosen path; arrays rebuilds lazily when stale.
void DrawScene(render::Engine &engine, const PlotView &view, RenderPath path, PlotArrays &arrays,
               const PlotColors &colors = {});

// The plot kinds and the box; each expects HasPlotData(view).
void DrawPoints(render::Engine &engine, const PlotView &view);
void DrawLines(render::Engine &engine, const PlotView &view);
void DrawSurface(render::Engine &engine, const PlotView &view);
void DrawImpulses(render::Engine &engine, const PlotView &view);
void DrawFrameBox(render::Engine &engine, const PlotView &view, const ColorRGB &color);

} // namespace psiview
