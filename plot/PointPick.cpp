#include "plot/PointPick.h"

#include "plot/PlotKinds.h"
#include "plot/PlotLattice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace psiview {

namespace {

// The lattice of vertices the current plot kind emits.
struct DrawnLattice {
  LatticeRange Cols, Rows;
  bool Surface = false;
};

DrawnLattice LatticeOf(const PlotView &view) {
  if (view.PlotKind != PlotKinds::Surface)
    return {PointColumns(view), PointRows(view), false};
  DrawnLattice l{SurfaceColumns(view), SurfaceRows(view), true};
  // Each strip also emits its upper row, one step above its first.
  if (!l.Rows.Empty() && l.Rows.To + l.Rows.Step < view.Grid->GetNy())
    l.Rows.To += l.Rows.Step;
  return l;
}

// The lattice index nearest to a fractional grid index, kept inside the range.
std::int64_t NearestOnLattice(const LatticeRange &r, double index) {
  const double k = std::round((index - static_cast<double>(r.From)) / static_cast<double>(r.Step));
  const double last = static_cast<double>(r.Count() - 1);
  const double kept = std::clamp(std::isfinite(k) ? k : 0.0, 0.0, last);
  return r.From + static_cast<std::int64_t>(kept) * r.Step;
}

// The lattice index of the quad's lower corner holding a fractional index, or -1
// when it lies outside the quads' span From..To by more than half a step (a pixel
// on the surface's edge may unproject just beyond it).
std::int64_t QuadCorner(const LatticeRange &r, double index) {
  const double k = (index - static_cast<double>(r.From)) / static_cast<double>(r.Step);
  const double last = static_cast<double>(r.Count() - 1);
  if (!(k >= -0.5 && k <= last + 0.5))
    return -1;
  const double whole = std::clamp(std::floor(k), 0.0, std::max(0.0, last - 1));
  return r.From + static_cast<std::int64_t>(whole) * r.Step;
}

// Pixel distance from (px, py) to the segment a..b on the screen.
double SegmentDistance(const WindowPoint &a, const WindowPoint &b, double px, double py) {
  const double ux = b.X - a.X, uy = b.Y - a.Y, l2 = ux * ux + uy * uy;
  const double t = l2 > 0 ? std::clamp(((px - a.X) * ux + (py - a.Y) * uy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(a.X + t * ux - px, a.Y + t * uy - py);
}

class Picker {
public:
  Picker(const PlotView &view, const SceneTransform &t)
      : view_(view), t_(t), lattice_(LatticeOf(view)), at_(view), cells_(*view.Cells) {}

  bool Empty() const { return lattice_.Cols.Empty() || lattice_.Rows.Empty(); }

  // The lattice point for the scene point p seen at a pixel near (px, py): the
  // surface's quad holding p (when p lies on it), else a drawn point, line or
  // impulse next to p that passes within radius pixels of (px, py).
  bool Pick(const std::array<double, 3> &p, double px, double py, double radius, std::int64_t &ix,
            std::int64_t &iy) {
    const double fx = at_.Dx() != 0 ? (p[0] - at_.X(0)) / at_.Dx() : 0;
    const double fy = at_.Dy() != 0 ? (p[1] - at_.Y(0)) / at_.Dy() : 0;
    if (lattice_.Surface)
      return OnQuad(fx, fy, p[2], ix, iy);
    const std::int64_t cx = NearestOnLattice(lattice_.Cols, fx);
    const std::int64_t cy = NearestOnLattice(lattice_.Rows, fy);
    double best = radius;
    bool found = false;
    for (int j = -1; j <= 1; ++j)
      for (int i = -1; i <= 1; ++i) {
        const std::int64_t x = cx + i * lattice_.Cols.Step, y = cy + j * lattice_.Rows.Step;
        const double d = Distance(x, y, px, py);
        if (d <= best) {
          best = d;
          ix = x;
          iy = y;
          found = true;
        }
      }
    return found;
  }

private:
  bool Inside(std::int64_t x, std::int64_t y) const {
    return x >= lattice_.Cols.From && x <= lattice_.Cols.To && y >= lattice_.Rows.From &&
           y <= lattice_.Rows.To;
  }
  float Value(std::int64_t x, std::int64_t y) const {
    return cells_[static_cast<std::int32_t>(x)][y].Value;
  }
  WindowPoint At(std::int64_t x, std::int64_t y, double z) const {
    return ProjectToWindow(t_, at_.X(x), at_.Y(y), z);
  }

  // How far the point's own primitive passes from the pointer, in pixels; a point
  // that is not drawn is infinitely far.
  double Distance(std::int64_t x, std::int64_t y, double px, double py) const {
    constexpr double kFar = std::numeric_limits<double>::infinity();
    if (!Inside(x, y) || at_.LeftOut(Value(x, y)))
      return kFar;
    const WindowPoint top = At(x, y, at_.Height(Value(x, y)));
    if (!top.Visible)
      return kFar;
    if (view_.PlotKind == PlotKinds::Impulses) {
      const WindowPoint foot = At(x, y, 0);
      return foot.Visible ? SegmentDistance(foot, top, px, py) : kFar;
    }
    if (view_.PlotKind == PlotKinds::Lines) {
      // The half segments towards both neighbours along the row: the pointer
      // nearer this point than the next.
      double d = std::hypot(top.X - px, top.Y - py);
      for (const std::int64_t n : {x - lattice_.Cols.Step, x + lattice_.Cols.Step}) {
        if (!Inside(n, y) || at_.LeftOut(Value(n, y)))
          continue;
        const WindowPoint other = At(n, y, at_.Height(Value(n, y)));
        if (!other.Visible)
          continue;
        const WindowPoint half{(top.X + other.X) * 0.5, (top.Y + other.Y) * 0.5, 0, true};
        d = std::min(d, SegmentDistance(top, half, px, py));
      }
      return d;
    }
    return std::hypot(top.X - px, top.Y - py);
  }

  // The quad's nearest corner when p lies on the drawn quad (its height within
  // the corners' heights, with a little room for the depth buffer's rounding).
  bool OnQuad(double fx, double fy, double z, std::int64_t &ix, std::int64_t &iy) const {
    const std::int64_t qx = QuadCorner(lattice_.Cols, fx), qy = QuadCorner(lattice_.Rows, fy);
    if (qx < 0 || qy < 0)
      return false;
    const std::int64_t sx = lattice_.Cols.Count() > 1 ? lattice_.Cols.Step : 0;
    const std::int64_t sy = lattice_.Rows.Count() > 1 ? lattice_.Rows.Step : 0;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const std::int64_t x : {qx, qx + sx})
      for (const std::int64_t y : {qy, qy + sy}) {
        const float v = Value(x, y);
        if (at_.LeftOut(v))
          return false; // that quad is not drawn
        const double h = at_.SurfaceHeight(v);
        lo = std::min(lo, h);
        hi = std::max(hi, h);
      }
    const double room = 0.02 * std::max(std::fabs(view_.ZMax - view_.ZMin), std::fabs(hi - lo)) +
                        1e-3 * std::max(std::fabs(at_.Dx()), std::fabs(at_.Dy()));
    if (!(z >= lo - room && z <= hi + room))
      return false;
    ix = NearestOnLattice(lattice_.Cols, fx);
    iy = NearestOnLattice(lattice_.Rows, fy);
    return true;
  }

  const PlotView &view_;
  const SceneTransform &t_;
  DrawnLattice lattice_;
  PlotCoordinates at_;
  const CellArray &cells_;
};

} // namespace

GridPick PickGridPoint(const PlotView &view, const SceneTransform &transform,
                       const DepthPatch &patch, double px, double py, double radius) {
  GridPick best;
  if (!HasPlotData(view) || !transform.Valid)
    return best;
  Picker picker(view, transform);
  if (picker.Empty())
    return best;
  // The drawn pixels within radius, nearest the pointer first: the one under it
  // when the plot covers it.
  struct Seen {
    double Distance;
    int Col, Row;
  };
  std::vector<Seen> seen;
  for (int row = 0; row < patch.Height; ++row)
    for (int col = 0; col < patch.Width; ++col) {
      const float depth = patch.Depth[static_cast<std::size_t>(row) * patch.Width + col];
      const double d = std::hypot(patch.X0 + col + 0.5 - px, patch.Y0 + row + 0.5 - py);
      if (depth < 1.0f && d <= radius + 0.75)
        seen.push_back({d, col, row});
    }
  std::stable_sort(seen.begin(), seen.end(),
                   [](const Seen &a, const Seen &b) { return a.Distance < b.Distance; });
  for (const Seen &s : seen) {
    const float depth = patch.Depth[static_cast<std::size_t>(s.Row) * patch.Width + s.Col];
    std::array<double, 3> p;
    if (!UnprojectFromWindow(transform, patch.X0 + s.Col + 0.5, patch.Y0 + s.Row + 0.5, depth, p))
      continue;
    std::int64_t ix = 0, iy = 0;
    if (!picker.Pick(p, px, py, radius, ix, iy))
      continue;
    const PlotCoordinates at(view);
    const double v = (*view.Cells)[static_cast<std::int32_t>(ix)][iy].Value;
    best.Found = true;
    best.Ix = ix;
    best.Iy = iy;
    best.X = at.GridX(ix);
    best.Y = at.GridY(iy);
    best.Value = view.ShowPsi2 ? v * v : v;
    return best;
  }
  return best;
}

} // namespace psiview
