#pragma once
// The lit surface kept lean for drawing from arrays: a copy of its lattice's cells
// (value and colour, 8 bytes a point, taken on all cores), from which each frame
// expands the quad strips, a batch at a time, into one reused interleaved buffer:
// the vertices, colours and normals of the immediate path, in its order.
#include "glview/Glwektory.h"
#include "grid/GridCell.h"
#include "plot/PlotLattice.h"
#include "plot/PlotView.h"
#include "plot/SurfacePair.h"
#include "render/Engine.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace psiview {

class SurfaceStrips {
public:
  // Colours as the floats GL makes of the bytes (c / 255).
  using LitVertex = render::LitVertex;
  // One quad strip of a batch: where its vertices start in the batch, how many.
  using Strip = render::ArrayRange;

  // About this many vertices a batch; a batch holds whole strips, at least one.
  static constexpr std::size_t kBatchVertices = std::size_t{1} << 15;

  // Takes the lattice of the view's surface from its cells (the view has data),
  // adding the lattice points done to pointsDone when given.
  void Build(const PlotView &view, std::atomic<std::int64_t> *pointsDone = nullptr);
  void Release();

  std::size_t BatchCount() const;
  // The vertices the largest batch needs.
  std::size_t BatchVertices() const;
  // Writes batch b's vertices from vertices[0] (it holds BatchVertices()) and its
  // strips (cleared first); returns the number of vertices written.
  std::size_t ExpandBatch(std::size_t b, LitVertex *vertices, std::vector<Strip> &strips) const;

  // The vertices a whole frame sends.
  std::size_t VertexCount() const { return vertexCount_; }
  std::size_t MemoryBytes() const { return points_.capacity() * sizeof(GridCell); }
  // The normal of the frame's last pair, which the immediate path leaves current.
  bool HasLastNormal() const { return hasLastNormal_; }
  const Vec3 &LastNormal() const { return lastNormal_; }

private:
  const GridCell &Point(std::size_t row, std::size_t column) const {
    return points_[row * pointColumns_ + column];
  }
  bool IsWhole(std::size_t strip, std::size_t column) const;
  SurfacePair PairAt(std::size_t strip, std::size_t column) const;
  std::size_t StripsPerBatch() const;
  void FindLastNormal();

  // points_ holds rows iyFrom_ + m step_ (m up to strips_) of columns ixFrom_ +
  // k step_ (k up to columns_), with the column a step left of ixFrom_ in front
  // when the array has it (a pair leans on it when its right neighbour is missing).
  // A point the view leaves out holds NaN, as a missing one.
  std::vector<GridCell> points_;
  std::optional<PlotCoordinates> at_;
  std::int64_t ixFrom_ = 0, iyFrom_ = 0, step_ = 1;
  std::size_t columns_ = 0, strips_ = 0;
  std::size_t pointColumns_ = 0;
  bool leftColumn_ = false;
  std::size_t vertexCount_ = 0;
  bool hasLastNormal_ = false;
  Vec3 lastNormal_;
};

} // namespace psiview
