#include "plot/PlotArrays.h"

#include "grid/MemoryBudget.h"

#include "colormap/Palettes.h"
#include "plot/PlotLattice.h"
#include "plot/PlotRenderer.h"
#include "plot/SurfacePair.h"

namespace psiview {

static GLfloat ByteToFloat(std::uint8_t b) {
  return static_cast<GLfloat>(b) / 255.0f;
}

PlotArrays::BuildKey PlotArrays::KeyOf(const PlotView &view) {
  BuildKey k;
  k.Data = view.Cells->Data();
  k.CellsNx = view.Cells->Nx();
  k.CellsNy = view.Cells->Ny();
  k.GridNx = view.Grid->GetNx();
  k.GridNy = view.Grid->GetNy();
  k.Xmin = view.Grid->GetXmin();
  k.Dx = view.Grid->GetDx();
  k.Ymin = view.Grid->GetYmin();
  k.Dy = view.Grid->GetDy();
  k.XMid = view.Range.XMid;
  k.YMid = view.Range.YMid;
  k.ScaleFactor = view.ScaleFactor;
  k.ZMin = view.ZMin;
  k.ZMax = view.ZMax;
  k.IxFrom = view.Range.Index.IxFrom;
  k.IxTo = view.Range.Index.IxTo;
  k.IyFrom = view.Range.Index.IyFrom;
  k.IyTo = view.Range.Index.IyTo;
  k.Step = view.Step;
  k.CellsRevision = view.CellsRevision;
  k.PlotKind = view.PlotKind;
  k.PaletteKind = view.PaletteKind;
  k.ShowPsi2 = view.ShowPsi2;
  return k;
}

void PlotArrays::Draw(const PlotView &view) {
  if (!HasPlotData(view))
    return;
  if (!FitsBudget(view)) {
    // Arrays for so many cells would not fit in memory: send them anew instead.
    Release();
    DrawScene(view);
    return;
  }
  const BuildKey key = KeyOf(view);
  if (stale_ || !(key == key_)) {
    Build(view);
    key_ = key;
    stale_ = false;
  }
  DrawArrays();
  // After an array draw the current normal is undefined; the box after the
  // surface is lit with the last pair's normal, as in the immediate path.
  if (hasLastNormal_)
    glNormal3f(lastNormal_.x, lastNormal_.y, lastNormal_.z);
  DrawFrameBox(view);
}

bool PlotArrays::FitsBudget(const PlotView &view) {
  // At most two vertices (with a normal) per cell of the array.
  const double bytes =
      2.0 * static_cast<double>(view.Cells->Size()) * (sizeof(ColorVertex) + sizeof(Vec3));
  return bytes <= static_cast<double>(LargeBlockBudget());
}

void PlotArrays::Release() {
  std::vector<ColorVertex>().swap(vertices_);
  std::vector<Vec3>().swap(normals_);
  std::vector<GLint>().swap(firsts_);
  std::vector<GLsizei>().swap(counts_);
  hasLastNormal_ = false;
  stale_ = true;
}

std::size_t PlotArrays::MemoryBytes() const {
  return vertices_.capacity() * sizeof(ColorVertex) + normals_.capacity() * sizeof(Vec3) +
         firsts_.capacity() * sizeof(GLint) + counts_.capacity() * sizeof(GLsizei);
}

void PlotArrays::Build(const PlotView &view) {
  vertices_.clear();
  normals_.clear();
  firsts_.clear();
  counts_.clear();
  primitiveStart_ = 0;
  hasLastNormal_ = false;
  switch (view.PlotKind) {
  case PlotKinds::Points:
    BuildPoints(view);
    break;
  case PlotKinds::Lines:
    BuildLines(view);
    break;
  case PlotKinds::Surface:
    BuildSurface(view);
    break;
  case PlotKinds::Impulses:
    BuildImpulses(view);
    break;
  default:
    break; // no plot, only the box
  }
}

void PlotArrays::Push(const ColorRGB &c, float x, float y, float z) {
  vertices_.push_back({{x, y, z}, {ByteToFloat(c.R), ByteToFloat(c.G), ByteToFloat(c.B)}});
}

void PlotArrays::EndPrimitive() {
  const std::size_t end = vertices_.size();
  if (end > primitiveStart_) {
    firsts_.push_back(static_cast<GLint>(primitiveStart_));
    counts_.push_back(static_cast<GLsizei>(end - primitiveStart_));
  }
  primitiveStart_ = end;
}

void PlotArrays::BuildPoints(const PlotView &view) {
  mode_ = GL_POINTS;
  const LatticeRange cols = PointColumns(view), rows = PointRows(view);
  vertices_.reserve(static_cast<std::size_t>(cols.Count() * rows.Count()));
  const PlotCoordinates at(view);
  for (std::int64_t iy = rows.From; iy <= rows.To; iy += rows.Step)
    ForEachInRow(view, at, cols, iy, [this](const GridCell &cell, float x, float y, float z) {
      Push(cell.Color, x, y, z);
    });
  EndPrimitive();
}

void PlotArrays::BuildLines(const PlotView &view) {
  mode_ = GL_LINE_STRIP;
  const LatticeRange cols = PointColumns(view), rows = PointRows(view);
  vertices_.reserve(static_cast<std::size_t>(cols.Count() * rows.Count()));
  const PlotCoordinates at(view);
  for (std::int64_t iy = rows.From; iy <= rows.To; iy += rows.Step) {
    ForEachInRow(
        view, at, cols, iy,
        [this](const GridCell &cell, float x, float y, float z) { Push(cell.Color, x, y, z); },
        [this] { EndPrimitive(); }); // a missing point breaks the strip
    EndPrimitive();
  }
}

void PlotArrays::BuildImpulses(const PlotView &view) {
  mode_ = GL_LINES;
  const ColorRGB foot = PaletteColor(view.PaletteKind, 0.0, view.ZMax, view.ZMin);
  const LatticeRange cols = PointColumns(view), rows = PointRows(view);
  vertices_.reserve(static_cast<std::size_t>(2 * cols.Count() * rows.Count()));
  const PlotCoordinates at(view);
  for (std::int64_t iy = rows.From; iy <= rows.To; iy += rows.Step)
    ForEachInRow(view, at, cols, iy,
                 [this, &foot](const GridCell &cell, float x, float y, float z) {
                   Push(foot, x, y, 0.0f);
                   Push(cell.Color, x, y, z);
                 });
  // Separate segments: one GL_LINES draw is the same as a begin-end per impulse.
  EndPrimitive();
}

void PlotArrays::BuildSurface(const PlotView &view) {
  mode_ = GL_QUAD_STRIP;
  const LatticeRange cols = SurfaceColumns(view), rows = SurfaceRows(view);
  const auto pairs = static_cast<std::size_t>(cols.Count() * rows.Count());
  vertices_.reserve(2 * pairs);
  normals_.reserve(2 * pairs);
  const PlotCoordinates at(view);
  const CellArray &cells = *view.Cells;
  for (std::int64_t iy = rows.From; !cols.Empty() && iy <= rows.To; iy += rows.Step) {
    for (std::int64_t ix = cols.From; ix <= cols.To; ix += cols.Step) {
      if (!IsWholePair(cells, ix, iy, cols.Step)) {
        EndPrimitive();
        continue;
      }
      const SurfacePair p = MakeSurfacePair(at, cells, ix, iy, cols.Step);
      Push(p.LowColor, p.Low.x, p.Low.y, p.Low.z);
      Push(p.HighColor, p.High.x, p.High.y, p.High.z);
      normals_.push_back(p.Normal);
      normals_.push_back(p.Normal);
      lastNormal_ = p.Normal;
      hasLastNormal_ = true;
    }
    EndPrimitive();
  }
}

void PlotArrays::DrawArrays() const {
  if (vertices_.empty())
    return;
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(ColorVertex), vertices_.data()->Position);
  glColorPointer(3, GL_FLOAT, sizeof(ColorVertex), vertices_.data()->Color);
  if (!normals_.empty()) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, sizeof(Vec3), normals_.data());
  }
  for (std::size_t i = 0; i < firsts_.size(); ++i)
    glDrawArrays(mode_, firsts_[i], counts_[i]);
  glPopClientAttrib();
}

} // namespace psiview
