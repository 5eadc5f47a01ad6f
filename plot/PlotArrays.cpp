#include "plot/PlotArrays.h"

#include "colormap/Palettes.h"
#include "grid/MemoryBudget.h"
#include "grid/UsableCpus.h"
#include "plot/PipelinedBatches.h"
#include "plot/PlotLattice.h"
#include "plot/PlotRenderer.h"

#include <algorithm>

namespace psiview {

// Helpers expand a batch in less than half the time GL takes to draw it: a few
// keep ahead of the draw even on a busy machine.
constexpr unsigned kMaxSurfaceHelpers = 3;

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
  DrawSurface();
  // After an array draw the current normal is undefined; the box after the
  // surface is lit with the last pair's normal, as in the immediate path.
  if (surface_.HasLastNormal()) {
    const Vec3 &n = surface_.LastNormal();
    glNormal3f(n.x, n.y, n.z);
  }
  DrawFrameBox(view);
}

bool PlotArrays::FitsBudget(const PlotView &view) {
  // The surface copies at most every cell; the other kinds take at most two
  // vertices a cell.
  const double cells = static_cast<double>(view.Cells->Size());
  const double bytes = view.PlotKind == PlotKinds::Surface ? cells * sizeof(GridCell)
                                                           : 2.0 * cells * sizeof(ColorVertex);
  return bytes <= static_cast<double>(LargeBlockBudget());
}

void PlotArrays::Release() {
  std::vector<ColorVertex>().swap(vertices_);
  std::vector<GLint>().swap(firsts_);
  std::vector<GLsizei>().swap(counts_);
  surface_.Release();
  std::vector<Batch>().swap(batches_);
  stale_ = true;
}

std::size_t PlotArrays::BatchBytes() const {
  std::size_t bytes = batches_.capacity() * sizeof(Batch);
  for (const Batch &b : batches_)
    bytes += b.Vertices.capacity() * sizeof(SurfaceStrips::LitVertex) +
             b.Strips.capacity() * sizeof(SurfaceStrips::Strip);
  return bytes;
}

std::size_t PlotArrays::MemoryBytes() const {
  return vertices_.capacity() * sizeof(ColorVertex) + firsts_.capacity() * sizeof(GLint) +
         counts_.capacity() * sizeof(GLsizei) + surface_.MemoryBytes() + BatchBytes();
}

void PlotArrays::Build(const PlotView &view) {
  // Whatever the kind, the arrays of the others go.
  Release();
  primitiveStart_ = 0;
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

void PlotArrays::DrawArrays() const {
  if (vertices_.empty())
    return;
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(ColorVertex), vertices_.data()->Position);
  glColorPointer(3, GL_FLOAT, sizeof(ColorVertex), vertices_.data()->Color);
  for (std::size_t i = 0; i < firsts_.size(); ++i)
    glDrawArrays(mode_, firsts_[i], counts_[i]);
  glPopClientAttrib();
}

void PlotArrays::BuildSurface(const PlotView &view) {
  surface_.Build(view);
  const unsigned helpers =
      surface_.BatchCount() > 1 ? std::min(UsableCpus() - 1, kMaxSurfaceHelpers) : 0;
  batches_.resize(std::min<std::size_t>(helpers + 2, surface_.BatchCount()));
  for (Batch &b : batches_) {
    b.Vertices.resize(surface_.BatchVertices());
    b.Strips.reserve(surface_.BatchVertices() / 2); // a strip of at least one pair
  }
}

void PlotArrays::DrawSurface() {
  if (surface_.VertexCount() == 0)
    return;
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  auto fill = [this](std::size_t b, std::size_t slot) {
    surface_.ExpandBatch(b, batches_[slot].Vertices.data(), batches_[slot].Strips);
  };
  // GL has read a batch's vertices when its draws return: the slot can be refilled.
  auto draw = [this](std::size_t, std::size_t slot) {
    const SurfaceStrips::LitVertex *v = batches_[slot].Vertices.data();
    const auto stride = static_cast<GLsizei>(sizeof(SurfaceStrips::LitVertex));
    glVertexPointer(3, GL_FLOAT, stride, v->Position);
    glColorPointer(3, GL_FLOAT, stride, v->Color);
    glNormalPointer(GL_FLOAT, stride, v->Normal);
    for (const SurfaceStrips::Strip &s : batches_[slot].Strips)
      glDrawArrays(GL_QUAD_STRIP, s.First, s.Count);
  };
  const auto helpers = static_cast<unsigned>(batches_.size() > 2 ? batches_.size() - 2 : 0);
  RunPipelinedBatches(surface_.BatchCount(), batches_.size(), helpers, fill, draw);
  glPopClientAttrib();
}

} // namespace psiview
