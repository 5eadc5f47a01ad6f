#include "plot/PlotArrays.h"

#include "colormap/Palettes.h"
#include "grid/MemoryBudget.h"
#include "grid/UsableCpus.h"
#include "plot/PipelinedBatches.h"
#include "plot/PlotLattice.h"
#include "plot/PlotRenderer.h"

#include <algorithm>

namespace psiview {

using render::Primitive;

// Helpers expand a batch in less than half the time GL takes to draw it: a few
// keep ahead of the draw even on a busy machine.
constexpr unsigned kMaxSurfaceHelpers = 3;

static float ByteToFloat(std::uint8_t b) {
  return static_cast<float>(b) / 255.0f;
}

namespace {

// One lattice row built: its points counted.
void RowDone(BuildProgress *progress, std::int64_t points) {
  if (progress != nullptr)
    progress->PointsDone.fetch_add(points, std::memory_order_relaxed);
}

} // namespace

double BuildProgress::Fraction() const {
  const std::int64_t total = PointsTotal.load(std::memory_order_relaxed);
  if (total <= 0)
    return 0;
  return std::min(1.0, static_cast<double>(PointsDone.load(std::memory_order_relaxed)) /
                           static_cast<double>(total));
}

std::int64_t PlotArrays::PointsToBuild(const PlotView &view) {
  if (!HasPlotData(view))
    return 0;
  const bool surface = view.PlotKind == PlotKinds::Surface;
  const LatticeRange cols = surface ? SurfaceColumns(view) : PointColumns(view);
  const LatticeRange rows = surface ? SurfaceRows(view) : PointRows(view);
  return cols.Count() * rows.Count();
}

bool PlotArrays::NeedsBuild(const PlotView &view) const {
  return HasPlotData(view) && FitsBudget(view) && !(built_ && *built_ == KeyOf(view));
}

void PlotArrays::Prepare(const PlotView &view, BuildProgress *progress) {
  if (!NeedsBuild(view))
    return;
  PlotBuildKey key = KeyOf(view);
  if (progress != nullptr)
    progress->PointsTotal = PointsToBuild(view);
  Build(view, progress);
  built_ = key;
  ++builds_;
}

void PlotArrays::Draw(render::Engine &engine, const PlotView &view, const PlotColors &colors) {
  if (!HasPlotData(view))
    return;
  if (!FitsBudget(view)) {
    // Arrays for so many cells would not fit in memory: send them anew instead.
    Release();
    DrawScene(engine, view, colors);
    return;
  }
  Prepare(view);
  engine.DrawArrays(mode_, vertices_.data(), ranges_);
  DrawSurface(engine);
  // After an array draw the current normal is undefined; the box after the
  // surface is lit with the last pair's normal, as in the immediate path.
  if (surface_.HasLastNormal()) {
    const Vec3 &n = surface_.LastNormal();
    engine.Normal(n.x, n.y, n.z);
  }
  DrawFrameBox(engine, view, colors.Frame);
}

bool PlotArrays::FitsBudget(const PlotView &view) {
  // The surface copies at most every cell; the other kinds take at most two
  // vertices a cell.
  const double cells = static_cast<double>(view.Cells->Size());
  const double bytes = view.PlotKind == PlotKinds::Surface
                           ? cells * sizeof(GridCell)
                           : 2.0 * cells * sizeof(render::ColorVertex);
  return bytes <= static_cast<double>(LargeBlockBudget());
}

void PlotArrays::Release() {
  std::vector<render::ColorVertex>().swap(vertices_);
  std::vector<render::ArrayRange>().swap(ranges_);
  surface_.Release();
  std::vector<Batch>().swap(batches_);
  built_.reset();
}

std::size_t PlotArrays::BatchBytes() const {
  std::size_t bytes = batches_.capacity() * sizeof(Batch);
  for (const Batch &b : batches_)
    bytes += b.Vertices.capacity() * sizeof(render::LitVertex) +
             b.Strips.capacity() * sizeof(render::ArrayRange);
  return bytes;
}

std::size_t PlotArrays::MemoryBytes() const {
  return vertices_.capacity() * sizeof(render::ColorVertex) +
         ranges_.capacity() * sizeof(render::ArrayRange) + surface_.MemoryBytes() + BatchBytes();
}

void PlotArrays::Build(const PlotView &view, BuildProgress *progress) {
  // Whatever the kind, the arrays of the others go.
  Release();
  primitiveStart_ = 0;
  switch (view.PlotKind) {
  case PlotKinds::Points:
    BuildPoints(view, progress);
    break;
  case PlotKinds::Lines:
    BuildLines(view, progress);
    break;
  case PlotKinds::Surface:
    BuildSurface(view, progress);
    break;
  case PlotKinds::Impulses:
    BuildImpulses(view, progress);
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
  if (end > primitiveStart_)
    ranges_.push_back({static_cast<std::int32_t>(primitiveStart_),
                       static_cast<std::int32_t>(end - primitiveStart_)});
  primitiveStart_ = end;
}

void PlotArrays::BuildPoints(const PlotView &view, BuildProgress *progress) {
  mode_ = Primitive::Points;
  const LatticeRange cols = PointColumns(view), rows = PointRows(view);
  vertices_.reserve(static_cast<std::size_t>(cols.Count() * rows.Count()));
  const PlotCoordinates at(view);
  for (std::int64_t iy = rows.From; iy <= rows.To; iy += rows.Step) {
    ForEachInRow(view, at, cols, iy, [this](const GridCell &cell, float x, float y, float z) {
      Push(cell.Color, x, y, z);
    });
    RowDone(progress, cols.Count());
  }
  EndPrimitive();
}

void PlotArrays::BuildLines(const PlotView &view, BuildProgress *progress) {
  mode_ = Primitive::LineStrip;
  const LatticeRange cols = PointColumns(view), rows = PointRows(view);
  vertices_.reserve(static_cast<std::size_t>(cols.Count() * rows.Count()));
  const PlotCoordinates at(view);
  for (std::int64_t iy = rows.From; iy <= rows.To; iy += rows.Step) {
    ForEachInRow(
        view, at, cols, iy,
        [this](const GridCell &cell, float x, float y, float z) { Push(cell.Color, x, y, z); },
        [this] { EndPrimitive(); }); // a missing point breaks the strip
    EndPrimitive();
    RowDone(progress, cols.Count());
  }
}

void PlotArrays::BuildImpulses(const PlotView &view, BuildProgress *progress) {
  mode_ = Primitive::Lines;
  const ColorRGB foot = PaletteColor(view.PaletteKind, 0.0, view.ZMax, view.ZMin);
  const LatticeRange cols = PointColumns(view), rows = PointRows(view);
  vertices_.reserve(static_cast<std::size_t>(2 * cols.Count() * rows.Count()));
  const PlotCoordinates at(view);
  for (std::int64_t iy = rows.From; iy <= rows.To; iy += rows.Step) {
    ForEachInRow(view, at, cols, iy,
                 [this, &foot](const GridCell &cell, float x, float y, float z) {
                   Push(foot, x, y, 0.0f);
                   Push(cell.Color, x, y, z);
                 });
    RowDone(progress, cols.Count());
  }
  // Separate segments: one lines draw is the same as a begin-end per impulse.
  EndPrimitive();
}

void PlotArrays::BuildSurface(const PlotView &view, BuildProgress *progress) {
  surface_.Build(view, progress != nullptr ? &progress->PointsDone : nullptr);
  const unsigned helpers =
      surface_.BatchCount() > 1 ? std::min(UsableCpus() - 1, kMaxSurfaceHelpers) : 0;
  batches_.resize(std::min<std::size_t>(helpers + 2, surface_.BatchCount()));
  for (Batch &b : batches_) {
    b.Vertices.resize(surface_.BatchVertices());
    b.Strips.reserve(surface_.BatchVertices() / 2); // a strip of at least one pair
  }
}

void PlotArrays::DrawSurface(render::Engine &engine) {
  if (surface_.VertexCount() == 0)
    return;
  auto fill = [this](std::size_t b, std::size_t slot) {
    surface_.ExpandBatch(b, batches_[slot].Vertices.data(), batches_[slot].Strips);
  };
  // The engine has read a batch's vertices when its draw returns: the slot can be refilled.
  auto draw = [this, &engine](std::size_t, std::size_t slot) {
    engine.DrawArrays(Primitive::QuadStrip, batches_[slot].Vertices.data(), batches_[slot].Strips);
  };
  const auto helpers = static_cast<unsigned>(batches_.size() > 2 ? batches_.size() - 2 : 0);
  RunPipelinedBatches(surface_.BatchCount(), batches_.size(), helpers, fill, draw);
}

} // namespace psiview
