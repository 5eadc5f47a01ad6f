/*
 * Walks the view's lattice anew on each immediate draw and sends vertices through the engine,
 * attributes first, since a vertex takes the colour and normal current when it is sent. DrawScene
 * checks for data, runs the kind's function and adds the frame box last; its second form can hand
 * the whole job to PlotArrays. Points, lines and surface strips open their primitive only at the
 * first kept vertex, so left-out cells and empty windows leave no empty begin-end pair.
 */
#include "plot/PlotRenderer.h"

#include "colormap/Palettes.h"
#include "glview/Glwektory.h"
#include "plot/FrameBox.h"
#include "plot/PlotArrays.h"
#include "plot/PlotLattice.h"
#include "plot/SurfacePair.h"

namespace psiview {

using render::Engine;
using render::Primitive;

namespace {

void SetColor(Engine &engine, const ColorRGB &c) {
  engine.Color(c.R, c.G, c.B);
}

// Skips left-out cells without telling emit, which suits kinds whose points stand alone; DrawLines
// has to hear of gaps and walks the rows itself.
template <typename EmitPoint> void ForEachPoint(const PlotView &view, EmitPoint emit) {
  const LatticeRange cols = PointColumns(view), rows = PointRows(view);
  const PlotCoordinates at(view);
  for (std::int64_t iy = rows.From; iy <= rows.To; iy += rows.Step)
    ForEachInRow(view, at, cols, iy, emit);
}

// A strip begun with its first vertex. GL ignores an empty begin-end pair, but on
// Mesa's llvmpipe (22.3) one changes what is drawn: quads and segments next to
// missing points went missing.
class StripOnDemand {
public:
  StripOnDemand(Engine &engine, Primitive kind) : engine_(engine), kind_(kind) {}
  // A copy would carry open_ along and send a second End for the same primitive.
  StripOnDemand(const StripOnDemand &) = delete;
  StripOnDemand &operator=(const StripOnDemand &) = delete;
  ~StripOnDemand() { End(); }
  // Before a vertex's attributes and the vertex itself.
  void Begin() {
    if (!open_)
      engine_.Begin(kind_);
    open_ = true;
  }
  void End() {
    if (open_)
      engine_.End();
    open_ = false;
  }

private:
  Engine &engine_;
  Primitive kind_;
  bool open_ = false;
};

} // namespace

void DrawScene(Engine &engine, const PlotView &view, const PlotColors &colors) {
  // The kind functions dereference Grid and Cells unchecked; this test guards them.
  if (!HasPlotData(view))
    return;
  switch (view.PlotKind) {
  case PlotKinds::Points:
    DrawPoints(engine, view);
    break;
  case PlotKinds::Lines:
    DrawLines(engine, view);
    break;
  case PlotKinds::Surface:
    DrawSurface(engine, view);
    break;
  case PlotKinds::Impulses:
    DrawImpulses(engine, view);
    break;
  default:
    break; // an unknown kind draws no plot, only the box
  }
  DrawFrameBox(engine, view, colors.Frame);
}

void DrawScene(Engine &engine, const PlotView &view, RenderPath path, PlotArrays &arrays,
               const PlotColors &colors) {
  if (path == RenderPath::Arrays)
    arrays.Draw(engine, view, colors);
  else
    DrawScene(engine, view, colors);
}

void DrawPoints(Engine &engine, const PlotView &view) {
  StripOnDemand points(engine, Primitive::Points); // none at all for an empty window
  ForEachPoint(view, [&engine, &points](const GridCell &cell, float x, float y, float z) {
    points.Begin();
    SetColor(engine, cell.Color);
    engine.Vertex(x, y, z);
  });
}

void DrawLines(Engine &engine, const PlotView &view) {
  const LatticeRange cols = PointColumns(view), rows = PointRows(view);
  const PlotCoordinates at(view);
  for (std::int64_t iy = rows.From; iy <= rows.To; iy += rows.Step) {
    // A fresh strip per row keeps rows unjoined. A row of kept, kept, left out, kept gives strips
    // of 2 and 1 vertices, and the single vertex draws no segment.
    StripOnDemand strip(engine, Primitive::LineStrip);
    ForEachInRow(
        view, at, cols, iy,
        [&strip, &engine](const GridCell &cell, float x, float y, float z) {
          strip.Begin();
          SetColor(engine, cell.Color);
          engine.Vertex(x, y, z);
        },
        [&strip] { strip.End(); }); // a missing point breaks the strip
  }
}

void DrawImpulses(Engine &engine, const PlotView &view) {
  // The feet stand at height 0, so one lookup for value 0 serves them all.
  const ColorRGB foot = PaletteColor(view.PaletteKind, 0.0, view.ZMax, view.ZMin);
  ForEachPoint(view, [&foot, &engine](const GridCell &cell, float x, float y, float z) {
    engine.Begin(Primitive::Lines);
    SetColor(engine, foot);
    engine.Vertex(x, y, 0.0f);
    SetColor(engine, cell.Color);
    engine.Vertex(x, y, z);
    engine.End();
  });
}

void DrawSurface(Engine &engine, const PlotView &view) {
  // With 9 columns, a window of 0 to 8 and step 2, the last column is 9 - 1 - 2 = 6: pairs at 0,
  // 2, 4 and 6 bound three quads.
  const LatticeRange cols = SurfaceColumns(view), rows = SurfaceRows(view);
  if (cols.Empty())
    return;
  const PlotCoordinates at(view);
  const CellArray &cells = *view.Cells;
  for (std::int64_t iy = rows.From; iy <= rows.To; iy += rows.Step) {
    StripOnDemand strip(engine, Primitive::QuadStrip);
    for (std::int64_t ix = cols.From; ix <= cols.To; ix += cols.Step) {
      // A quad strip joins each pair to the one before, so carrying on past a broken pair would
      // stretch a quad across the hole.
      if (!IsWholePair(at, cells, ix, iy, cols.Step)) {
        strip.End();
        continue;
      }
      const SurfacePair pair = MakeSurfacePair(at, cells, ix, iy, cols.Step);
      strip.Begin();
      engine.Normal(pair.Normal.x, pair.Normal.y, pair.Normal.z);
      SetColor(engine, pair.LowColor);
      engine.Vertex(pair.Low.x, pair.Low.y, pair.Low.z);
      SetColor(engine, pair.HighColor);
      engine.Vertex(pair.High.x, pair.High.y, pair.High.z);
    }
  }
}

void DrawFrameBox(Engine &engine, const PlotView &view, const ColorRGB &color) {
  FrameBox box = MakeFrameBox(view);
  // The current colour outlasts a begin-end pair, so setting it once covers all the box's strips.
  SetColor(engine, color);
  for (const auto &strip : box.Strips) {
    engine.Begin(Primitive::LineStrip);
    for (const Vec3 &v : strip)
      engine.Vertex(v.x, v.y, v.z);
    engine.End();
  }
}

} // namespace psiview
