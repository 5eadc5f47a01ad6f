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
    glBegin(GL_LINE_STRIP);
    ForEachInRow(
        view, at, cols, iy,
        [](const GridCell &cell, float x, float y, float z) {
          SetColor(cell.Color);
          glVertex3f(x, y, z);
        },
        [] { // a missing point breaks the strip
          glEnd();
          glBegin(GL_LINE_STRIP);
        });
    glEnd();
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
    glBegin(GL_QUAD_STRIP);
    for (std::int64_t ix = cols.From; ix <= cols.To; ix += cols.Step) {
      if (!IsWholePair(cells, ix, iy, cols.Step)) {
        glEnd();
        glBegin(GL_QUAD_STRIP);
        continue;
      }
      const SurfacePair pair = MakeSurfacePair(at, cells, ix, iy, cols.Step);
      glNormal3f(pair.Normal.x, pair.Normal.y, pair.Normal.z);
      SetColor(pair.LowColor);
      glVertex3f(pair.Low.x, pair.Low.y, pair.Low.z);
      SetColor(pair.HighColor);
      glVertex3f(pair.High.x, pair.High.y, pair.High.z);
    }
    glEnd();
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
