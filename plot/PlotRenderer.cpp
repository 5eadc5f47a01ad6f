#include "plot/PlotRenderer.h"

#include "colormap/Palettes.h"
#include "glview/Glwektory.h"
#include "plot/FrameBox.h"
#include "plot/PlotArrays.h"
#include "plot/PlotLattice.h"
#include "plot/SurfacePair.h"

#include <GL/gl.h>

namespace psiview {

namespace {

void SetColor(const ColorRGB &c) {
  glColor3ub(c.R, c.G, c.B);
}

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
  explicit StripOnDemand(GLenum mode) : mode_(mode) {}
  StripOnDemand(const StripOnDemand &) = delete;
  StripOnDemand &operator=(const StripOnDemand &) = delete;
  ~StripOnDemand() { End(); }
  // Before a vertex's attributes and the vertex itself.
  void Begin() {
    if (!open_)
      glBegin(mode_);
    open_ = true;
  }
  void End() {
    if (open_)
      glEnd();
    open_ = false;
  }

private:
  GLenum mode_;
  bool open_ = false;
};

} // namespace

void DrawScene(const PlotView &view) {
  if (!HasPlotData(view))
    return;
  switch (view.PlotKind) {
  case PlotKinds::Points:
    DrawPoints(view);
    break;
  case PlotKinds::Lines:
    DrawLines(view);
    break;
  case PlotKinds::Surface:
    DrawSurface(view);
    break;
  case PlotKinds::Impulses:
    DrawImpulses(view);
    break;
  default:
    break; // an unknown kind draws no plot, only the box
  }
  DrawFrameBox(view);
}

void DrawScene(const PlotView &view, RenderPath path, PlotArrays &arrays) {
  if (path == RenderPath::Arrays)
    arrays.Draw(view);
  else
    DrawScene(view);
}

void DrawPoints(const PlotView &view) {
  glBegin(GL_POINTS);
  ForEachPoint(view, [](const GridCell &cell, float x, float y, float z) {
    SetColor(cell.Color);
    glVertex3f(x, y, z);
  });
  glEnd();
}

void DrawLines(const PlotView &view) {
  const LatticeRange cols = PointColumns(view), rows = PointRows(view);
  const PlotCoordinates at(view);
  for (std::int64_t iy = rows.From; iy <= rows.To; iy += rows.Step) {
    StripOnDemand strip(GL_LINE_STRIP);
    ForEachInRow(
        view, at, cols, iy,
        [&strip](const GridCell &cell, float x, float y, float z) {
          strip.Begin();
          SetColor(cell.Color);
          glVertex3f(x, y, z);
        },
        [&strip] { strip.End(); }); // a missing point breaks the strip
  }
}

void DrawImpulses(const PlotView &view) {
  const ColorRGB foot = PaletteColor(view.PaletteKind, 0.0, view.ZMax, view.ZMin);
  ForEachPoint(view, [&foot](const GridCell &cell, float x, float y, float z) {
    glBegin(GL_LINES);
    SetColor(foot);
    glVertex3f(x, y, 0.0f);
    SetColor(cell.Color);
    glVertex3f(x, y, z);
    glEnd();
  });
}

void DrawSurface(const PlotView &view) {
  const LatticeRange cols = SurfaceColumns(view), rows = SurfaceRows(view);
  if (cols.Empty())
    return;
  const PlotCoordinates at(view);
  const CellArray &cells = *view.Cells;
  for (std::int64_t iy = rows.From; iy <= rows.To; iy += rows.Step) {
    StripOnDemand strip(GL_QUAD_STRIP);
    for (std::int64_t ix = cols.From; ix <= cols.To; ix += cols.Step) {
      if (!IsWholePair(cells, ix, iy, cols.Step)) {
        strip.End();
        continue;
      }
      const SurfacePair pair = MakeSurfacePair(at, cells, ix, iy, cols.Step);
      strip.Begin();
      glNormal3f(pair.Normal.x, pair.Normal.y, pair.Normal.z);
      SetColor(pair.LowColor);
      glVertex3f(pair.Low.x, pair.Low.y, pair.Low.z);
      SetColor(pair.HighColor);
      glVertex3f(pair.High.x, pair.High.y, pair.High.z);
    }
  }
}

void DrawFrameBox(const PlotView &view) {
  FrameBox box = MakeFrameBox(view);
  glColor3ub(255, 255, 255);
  for (const auto &strip : box.Strips) {
    glBegin(GL_LINE_STRIP);
    for (const Vec3 &v : strip)
      glVertex3f(v.x, v.y, v.z);
    glEnd();
  }
}

void SetupPlotLights() {
  const GLfloat diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  glLightfv(GL_LIGHT3, GL_DIFFUSE, diffuse);
  glEnable(GL_LIGHT3);
}

} // namespace psiview
