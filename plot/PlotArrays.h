#pragma once
// The plot's geometry kept in arrays and drawn from them through the seam's array
// draws: the same vertices, colours, normals and primitives, in the same order, as
// the immediate path. Every kind keeps a copy of its lattice's cells (8 bytes a
// point) and expands it per frame into reused batches: points, lines and impulses
// on the drawing thread (a batch of some 65 000 vertices, 1.5 MB), the lit surface's
// strips on helper threads while the engine draws the batch before. The
// arrays rebuild at the next draw whenever the view's build key (PlotBuildKey.h)
// differs from the one they were built from: nothing else needs telling.
#include "plot/PlotBuildKey.h"
#include "plot/PlotColors.h"
#include "plot/PlotLattice.h"
#include "plot/PlotView.h"
#include "plot/SurfaceStrips.h"
#include "render/Engine.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace psiview {

// How far a build has come, in lattice points, for a progress display on another thread.
struct BuildProgress {
  std::atomic<std::int64_t> PointsDone{0};
  std::atomic<std::int64_t> PointsTotal{0};
  double Fraction() const; // 0..1; 0 before the total is known
};

class PlotArrays {
public:
  // True until the first build and after Release.
  bool IsStale() const { return !built_; }
  // True when a draw of view would build first (never without data, nor when the
  // arrays would not fit in memory and the draw sends the geometry anew).
  bool NeedsBuild(const PlotView &view) const;
  // Builds for view unless the arrays hold it already, counting in progress when
  // given. Touches nothing but these arrays: may run on any thread while nothing
  // draws them nor writes the cells.
  void Prepare(const PlotView &view, BuildProgress *progress = nullptr);
  // The lattice points a build for view walks (what its time goes by).
  static std::int64_t PointsToBuild(const PlotView &view);

  // Like DrawScene: nothing without data, else the plot kind (built first when the
  // view differs) and the frame box. Leaves the current normal as the immediate
  // path does.
  void Draw(render::Engine &engine, const PlotView &view, const PlotColors &colors = {});

  // Frees the arrays' memory; the next draw builds anew.
  void Release();

  // The vertices a frame sends.
  std::size_t VertexCount() const { return latticeVertices_ + surface_.VertexCount(); }
  std::size_t MemoryBytes() const;
  // How many builds ran (for tests of when they run).
  std::uint64_t BuildCount() const { return builds_; }

private:
  static bool FitsBudget(const PlotView &view);

  void Build(const PlotView &view, BuildProgress *progress);
  // Points (Points), lines (LineStrip) or impulses (Lines): counts their vertices.
  void BuildLattice(const PlotView &view, render::Primitive mode, BuildProgress *progress);
  void DrawLattice(render::Engine &engine, const PlotView &view);
  // Fills the batch from the copy row by row, calling batchFull whenever it holds a
  // batch's worth and at the end.
  void WalkLattice(const PlotView &view, const std::function<void()> &batchFull);
  template <typename EmitPoint, typename Gap>
  static void ForEachKept(const PlotCoordinates &at, const LatticeRange &cols, std::int64_t iy,
                          const GridCell *&kept, EmitPoint &&emit, Gap &&gap);
  void Push(const ColorRGB &c, float x, float y, float z);
  void EndPrimitive();
  void ClearBatch();
  void BuildSurface(const PlotView &view, BuildProgress *progress);
  void DrawSurface(render::Engine &engine);
  bool DrawSurfaceSplit(render::Engine &engine);
  std::size_t BatchBytes() const;

  std::vector<GridCell> lattice_; // points, lines, impulses: their cells, left out as NaN
  std::vector<render::ColorVertex> vertices_; // the batch being filled
  std::size_t latticeVertices_ = 0;           // points, lines, impulses a frame sends
  SurfaceStrips surface_;
  // The surface's batches in flight: filled on helper threads while the engine draws.
  struct Batch {
    std::vector<render::LitVertex> Vertices;
    std::vector<render::ArrayRange> Strips;
  };
  std::vector<Batch> batches_;
  std::vector<Batch> splitBatches_; // one for each context an engine splits the surface among
  std::vector<render::ArrayRange> ranges_; // one primitive per entry
  render::Primitive mode_ = render::Primitive::Points;
  std::size_t primitiveStart_ = 0;
  std::optional<PlotBuildKey> built_; // what the arrays hold
  std::uint64_t builds_ = 0;
};

} // namespace psiview
