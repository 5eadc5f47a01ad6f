/*
 * Copies the cells of a view's surface lattice once, then turns the copy into quad-strip vertices
 * a batch at a time. Build fills the copy in parallel, counts the vertices to be drawn and looks
 * up the last normal. The const methods read that state without changing it, so Build has to come
 * first. A left-out point is stored as NaN, and a pair touching one is skipped and ends its strip.
 */
#include "plot/SurfaceStrips.h"

#include "grid/MissingValue.h"
#include "grid/ParallelTasks.h"
#include "grid/UsableCpus.h"

#include <algorithm>
#include <array>

namespace psiview {

namespace {

// Enough points a task that starting its thread pays.
constexpr std::size_t kPointsPerTask = std::size_t{1} << 16;

// Filled on the first call and shared from then on, so a colour byte costs a lookup instead of a
// division.
const std::array<float, 256> &ByteFloats() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int b = 0; b < 256; ++b)
      t[b] = static_cast<float>(b) / 255.0f;
    return t;
  }();
  return table;
}

void Put(SurfaceStrips::LitVertex &v, const Vec3 &p, const ColorRGB &c, const Vec3 &n,
         const std::array<float, 256> &f) {
  v = {{p.x, p.y, p.z}, {f[c.R], f[c.G], f[c.B]}, {n.x, n.y, n.z}};
}

} // namespace

void SurfaceStrips::Release() {
  // Swapping with a temporary gives the memory back; clear() would keep the capacity, which
  // MemoryBytes() reports.
  std::vector<GridCell>().swap(points_);
  at_.reset();
  columns_ = strips_ = pointColumns_ = 0;
  vertexCount_ = 0;
  hasLastNormal_ = false;
}

void SurfaceStrips::Build(const PlotView &view, std::atomic<std::int64_t> *pointsDone) {
  // Done before the ranges are checked, so a view with no surface leaves zero strips and zero
  // batches, not the previous lattice.
  Release();
  const LatticeRange cols = SurfaceColumns(view), rows = SurfaceRows(view);
  if (cols.Empty() || rows.Empty())
    return;
  at_.emplace(view);
  step_ = cols.Step;
  ixFrom_ = cols.From;
  iyFrom_ = rows.From;
  columns_ = static_cast<std::size_t>(cols.Count());
  strips_ = static_cast<std::size_t>(rows.Count());
  leftColumn_ = cols.From >= step_;
  // One column more than there are pairs, as the last pair still needs its right neighbour.
  pointColumns_ = columns_ + 1 + (leftColumn_ ? 1 : 0);
  const std::size_t pointRows = strips_ + 1;
  points_.resize(pointColumns_ * pointRows);
  // Bands of rows, read a column at a time (the cells run along y).
  const std::size_t band = std::max<std::size_t>(1, kPointsPerTask / pointColumns_);
  // Rounded up to take in a shorter last band: 1002 columns give bands of 65 rows, and 1001 rows
  // then make 16 tasks.
  const std::size_t tasks = (pointRows + band - 1) / band;
  // A counter for each task, so that threads never add to the same one.
  std::vector<std::size_t> whole(tasks, 0);
  const CellArray &cells = *view.Cells;
  const std::int64_t firstColumn = ixFrom_ - (leftColumn_ ? step_ : 0);
  const ShownValue shown = at_->Shown();
  RunTasks(
      tasks,
      [&](std::size_t t) {
        const std::size_t m0 = t * band, m1 = std::min(pointRows, m0 + band);
        for (std::size_t k = 0; k < pointColumns_; ++k) {
          const GridCell *column =
              cells[static_cast<std::int32_t>(firstColumn + static_cast<std::int64_t>(k) * step_)];
          for (std::size_t m = m0; m < m1; ++m) {
            const GridCell &cell = column[iyFrom_ + static_cast<std::int64_t>(m) * step_];
            points_[m * pointColumns_ + k] = {shown.OrMissing(cell.Value), cell.Color};
          }
        }
        // Tests the source cells, not points_: the row above the band's last one belongs to
        // another task and may not be copied yet. The topmost point row starts no strip, hence the
        // limit.
        for (std::size_t m = m0; m < std::min(m1, strips_); ++m)
          for (std::size_t c = 0; c < columns_; ++c)
            whole[t] += IsWholePair(*at_, cells, ixFrom_ + static_cast<std::int64_t>(c) * step_,
                                    iyFrom_ + static_cast<std::int64_t>(m) * step_, step_);
        if (pointsDone != nullptr && m0 < strips_)
          pointsDone->fetch_add(static_cast<std::int64_t>((std::min(m1, strips_) - m0) * columns_),
                                std::memory_order_relaxed);
      },
      UsableCpus());
  for (std::size_t n : whole)
    vertexCount_ += 2 * n;
  FindLastNormal();
}

bool SurfaceStrips::IsWhole(std::size_t strip, std::size_t column) const {
  const std::size_t k = column + (leftColumn_ ? 1 : 0);
  return !IsMissing(Point(strip, k).Value) && !IsMissing(Point(strip + 1, k).Value);
}

SurfacePair SurfaceStrips::PairAt(std::size_t strip, std::size_t column) const {
  const std::size_t k = column + (leftColumn_ ? 1 : 0);
  return MakeSurfacePair(*at_, ixFrom_ + static_cast<std::int64_t>(column) * step_,
                         iyFrom_ + static_cast<std::int64_t>(strip) * step_, step_, Point(strip, k),
                         Point(strip, k + 1), Point(strip + 1, k),
                         k > 0 ? &Point(strip, k - 1) : nullptr);
}

// Walks the pairs in the reverse of ExpandBatch's order, so the first whole one met is the last
// one drawn. With no whole pair, hasLastNormal_ stays false.
void SurfaceStrips::FindLastNormal() {
  for (std::size_t m = strips_; m-- > 0;)
    for (std::size_t c = columns_; c-- > 0;)
      if (IsWhole(m, c)) {
        lastNormal_ = PairAt(m, c).Normal;
        hasLastNormal_ = true;
        return;
      }
}

// With 1000 columns a strip has up to 2000 vertices and a batch holds 16 strips. The outer max
// keeps one strip a batch for very wide lattices, the inner one avoids dividing by zero when
// empty.
std::size_t SurfaceStrips::StripsPerBatch() const {
  return std::max<std::size_t>(1, kBatchVertices / (2 * std::max<std::size_t>(columns_, 1)));
}

std::size_t SurfaceStrips::BatchCount() const {
  return (strips_ + StripsPerBatch() - 1) / StripsPerBatch();
}

std::size_t SurfaceStrips::BatchVertices() const {
  return 2 * columns_ * std::min(strips_, StripsPerBatch());
}

// Left-out pairs take no room in the buffer. If pair 3 of ten is left out, the row gives the
// ranges {0, 6} and {6, 12}.
std::size_t SurfaceStrips::ExpandBatch(std::size_t b, LitVertex *vertices,
                                       std::vector<Strip> &strips) const {
  strips.clear();
  const auto &floats = ByteFloats();
  const std::size_t m0 = b * StripsPerBatch(), m1 = std::min(strips_, m0 + StripsPerBatch());
  std::size_t n = 0, start = 0;
  // A strip ends before a pair that is not whole, as the immediate path's does.
  auto close = [&] {
    if (n > start)
      strips.push_back({static_cast<std::int32_t>(start), static_cast<std::int32_t>(n - start)});
    start = n;
  };
  for (std::size_t m = m0; m < m1; ++m) {
    for (std::size_t c = 0; c < columns_; ++c) {
      if (!IsWhole(m, c)) {
        close();
        continue;
      }
      const SurfacePair p = PairAt(m, c);
      Put(vertices[n++], p.Low, p.LowColor, p.Normal, floats);
      Put(vertices[n++], p.High, p.HighColor, p.Normal, floats);
    }
    // Without this the next row's pairs would continue the strip and a quad would join the two
    // rows.
    close();
  }
  return n;
}

} // namespace psiview
