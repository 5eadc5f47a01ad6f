#include "plot/PlotArrays.h"

#include "colormap/Palettes.h"
#include "grid/MemoryBudget.h"
#include "grid/MissingValue.h"
#include "grid/UsableCpus.h"
#include "plot/PipelinedBatches.h"
#include "plot/PlotLattice.h"
#include "plot/PlotRenderer.h"

#include <algorithm>
#include <functional>

namespace psiview {

using render::Primitive;

// Helpers expand a batch in less than half the time GL takes to draw it: a few
// keep ahead of the draw even on a busy machine.
constexpr unsigned kMaxSurfaceHelpers = 3;
constexpr std::size_t kBatchesForHelpers = 4;
// A surface of this many batches (half a million vertices) and more is shared among
// the engine's contexts when it offers some: below it, their set-up and the merge
// would cost more than the draw.
constexpr std::size_t kBatchesToSplit = 16;
// Points, lines and impulses are sent from their copy of the cells a batch of about
// this many vertices at a time (1.5 MB, reused), rows whole.
constexpr std::size_t kDrawVertices = 65536;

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
  DrawLattice(engine, view);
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
  std::vector<GridCell>().swap(lattice_);
  latticeVertices_ = 0;
  surface_.Release();
  std::vector<Batch>().swap(batches_);
  std::vector<Batch>().swap(splitBatches_);
  built_.reset();
}

std::size_t PlotArrays::BatchBytes() const {
  std::size_t bytes = (batches_.capacity() + splitBatches_.capacity()) * sizeof(Batch);
  for (const std::vector<Batch> *all : {&batches_, &splitBatches_})
    for (const Batch &b : *all)
      bytes += b.Vertices.capacity() * sizeof(render::LitVertex) +
               b.Strips.capacity() * sizeof(render::ArrayRange);
  return bytes;
}

std::size_t PlotArrays::MemoryBytes() const {
  return lattice_.capacity() * sizeof(GridCell) +
         vertices_.capacity() * sizeof(render::ColorVertex) +
         ranges_.capacity() * sizeof(render::ArrayRange) + surface_.MemoryBytes() + BatchBytes();
}

void PlotArrays::Build(const PlotView &view, BuildProgress *progress) {
  // Whatever the kind, the arrays of the others go.
  Release();
  primitiveStart_ = 0;
  switch (view.PlotKind) {
  case PlotKinds::Points:
    BuildLattice(view, Primitive::Points, progress);
    break;
  case PlotKinds::Lines:
    BuildLattice(view, Primitive::LineStrip, progress);
    break;
  case PlotKinds::Surface:
    BuildSurface(view, progress);
    break;
  case PlotKinds::Impulses:
    BuildLattice(view, Primitive::Lines, progress);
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

void PlotArrays::ClearBatch() {
  vertices_.clear();
  ranges_.clear();
  primitiveStart_ = 0;
}

template <typename EmitPoint, typename Gap>
void PlotArrays::ForEachKept(const PlotCoordinates &at, const LatticeRange &cols, std::int64_t iy,
                             const GridCell *&kept, EmitPoint &&emit, Gap &&gap) {
  // As ForEachInRow, from the copy (which holds the points left out as missing).
  const float y = static_cast<float>(at.Y(iy));
  for (std::int64_t ix = cols.From; ix <= cols.To; ix += cols.Step) {
    const GridCell &cell = *kept++;
    if (IsMissing(cell.Value))
      gap();
    else
      emit(cell, static_cast<float>(at.X(ix)), y, at.Height(cell.Value));
  }
}

void PlotArrays::WalkLattice(const PlotView &view, const std::function<void()> &batchFull) {
  const LatticeRange cols = PointColumns(view), rows = PointRows(view);
  const PlotCoordinates at(view);
  const ColorRGB foot = mode_ == Primitive::Lines
                            ? PaletteColor(view.PaletteKind, 0.0, view.ZMax, view.ZMin)
                            : ColorRGB{};
  const GridCell *kept = lattice_.data();
  const auto point = [this](const GridCell &cell, float x, float y, float z) {
    Push(cell.Color, x, y, z);
  };
  const auto impulse = [this, &foot](const GridCell &cell, float x, float y, float z) {
    Push(foot, x, y, 0.0f);
    Push(cell.Color, x, y, z);
  };
  ClearBatch();
  for (std::int64_t iy = rows.From; iy <= rows.To; iy += rows.Step) {
    if (mode_ == Primitive::LineStrip) // a missing point breaks the strip
      ForEachKept(at, cols, iy, kept, point, [this] { EndPrimitive(); });
    else if (mode_ == Primitive::Lines) // impulses: separate segments from the foot up
      ForEachKept(at, cols, iy, kept, impulse, [] {});
    else
      ForEachKept(at, cols, iy, kept, point, [] {});
    // Rows stay whole within a batch; one draw of points or separate segments is
    // the same as their begin-end.
    EndPrimitive();
    if (vertices_.size() >= kDrawVertices) {
      batchFull();
      ClearBatch();
    }
  }
  if (!vertices_.empty())
    batchFull();
  ClearBatch();
}

void PlotArrays::BuildLattice(const PlotView &view, Primitive mode, BuildProgress *progress) {
  mode_ = mode;
  const LatticeRange cols = PointColumns(view), rows = PointRows(view);
  lattice_.reserve(static_cast<std::size_t>(cols.Count() * rows.Count()));
  std::size_t present = 0;
  const CellArray &cells = *view.Cells;
  const ShownValue shown = ShownOf(view);
  for (std::int64_t iy = rows.From; iy <= rows.To; iy += rows.Step) {
    for (std::int64_t ix = cols.From; ix <= cols.To; ix += cols.Step) {
      const GridCell &cell = cells[static_cast<std::int32_t>(ix)][iy];
      lattice_.push_back({shown.OrMissing(cell.Value), cell.Color});
      present += IsMissing(lattice_.back().Value) ? 0 : 1;
    }
    RowDone(progress, cols.Count());
  }
  latticeVertices_ = (mode == Primitive::Lines ? 2 : 1) * present;
  const std::int64_t perPoint = mode == Primitive::Lines ? 2 : 1;
  vertices_.reserve(static_cast<std::size_t>(
      perPoint * std::min(cols.Count() * rows.Count(),
                          static_cast<std::int64_t>(kDrawVertices) + cols.Count())));
}

void PlotArrays::DrawLattice(render::Engine &engine, const PlotView &view) {
  if (latticeVertices_ == 0)
    return;
  WalkLattice(view, [this, &engine] { engine.DrawArrays(mode_, vertices_.data(), ranges_); });
}

void PlotArrays::BuildSurface(const PlotView &view, BuildProgress *progress) {
  surface_.Build(view, progress != nullptr ? &progress->PointsDone : nullptr);
  // A surface of a few batches expands in about a millisecond: no helper is worth it.
  const unsigned helpers = surface_.BatchCount() >= kBatchesForHelpers
                               ? std::min(UsableCpus() - 1, kMaxSurfaceHelpers)
                               : 0;
  batches_.resize(std::min<std::size_t>(helpers + 2, surface_.BatchCount()));
  for (Batch &b : batches_) {
    b.Vertices.resize(surface_.BatchVertices());
    b.Strips.reserve(surface_.BatchVertices() / 2); // a strip of at least one pair
  }
}

void PlotArrays::DrawSurface(render::Engine &engine) {
  if (surface_.VertexCount() == 0 || DrawSurfaceSplit(engine))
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

bool PlotArrays::DrawSurfaceSplit(render::Engine &engine) {
  const unsigned workers = engine.SplitWorkers();
  if (workers < 2 || surface_.BatchCount() < kBatchesToSplit)
    return false;
  if (splitBatches_.size() < workers)
    splitBatches_.resize(workers);
  for (Batch &b : splitBatches_) {
    if (b.Vertices.size() < surface_.BatchVertices())
      b.Vertices.resize(surface_.BatchVertices());
    b.Strips.reserve(surface_.BatchVertices() / 2);
  }
  // Each context expands its batches into a buffer of its own and draws them.
  return engine.DrawSplit(
      surface_.BatchCount(), [this](unsigned worker, std::size_t b, render::Engine &own) {
        Batch &batch = splitBatches_[worker];
        surface_.ExpandBatch(b, batch.Vertices.data(), batch.Strips);
        own.DrawArrays(render::Primitive::QuadStrip, batch.Vertices.data(), batch.Strips);
      });
}

} // namespace psiview
