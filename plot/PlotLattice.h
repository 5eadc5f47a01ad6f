#pragma once
// The lattice walks and vertex arithmetic shared by the immediate and the array
// paths, so both emit the same points in the same order. Every range is clipped
// to the grid and to the cell array: a walk never names a cell outside either.
#include "plot/PlotView.h"
#include "plot/ShownValue.h"

#include <cstdint>

namespace psiview {

// Indices From, From + Step, ... up to and including To; empty when From > To.
struct LatticeRange {
  std::int64_t From = 0;
  std::int64_t To = -1;
  std::int64_t Step = 1;
  bool Empty() const { return From > To; }
  std::int64_t Count() const { return Empty() ? 0 : (To - From) / Step + 1; }
};

// Step as drawn: at least 1.
std::int64_t EffectiveStep(const PlotView &view);

// Lattice from..to in steps of step, its first index raised to the first lattice
// index >= 0 (the phase kept) and its last lowered to limit.
LatticeRange ClipLattice(std::int64_t from, std::int64_t to, std::int64_t step, std::int64_t limit);

// Points, lines and impulses: the index window thinned by Step.
LatticeRange PointColumns(const PlotView &view);
LatticeRange PointRows(const PlotView &view);
// Surface: columns whose right neighbour ix + Step exists, and the first rows of
// the strips (iy < IyTo, neighbour row iy + Step existing).
LatticeRange SurfaceColumns(const PlotView &view);
LatticeRange SurfaceRows(const PlotView &view);

// Scene coordinates of lattice points: taken relative to the display window's
// centre and scaled to scene units in double, so any finite grid reaches GL's
// floats with its shape (the one place every emitter takes its x and y from).
class PlotCoordinates {
public:
  explicit PlotCoordinates(const PlotView &view);
  double X(std::int64_t ix) const { return (GridX(ix) - xmid_) * sx_; }
  double Y(std::int64_t iy) const { return (GridY(iy) - ymid_) * sy_; }
  // The grid's own coordinates of the point.
  double GridX(std::int64_t ix) const { return xmin_ + dx_ * static_cast<double>(ix); }
  double GridY(std::int64_t iy) const { return ymin_ + dy_ * static_cast<double>(iy); }
  // One grid step in scene units.
  double Dx() const { return dx_ * sx_; }
  double Dy() const { return dy_ * sy_; }
  // Points, lines and impulses: the square is rounded to float before scaling.
  float Height(float value) const { return static_cast<float>(shown_.Of(value) * scale_); }
  // Surface: only the final product is rounded.
  float SurfaceHeight(float value) const {
    const double v = value;
    return static_cast<float>((shown_.Squared() ? v * v : v) * scale_);
  }
  // Whether the view leaves a cell of this value out (ShownValue.h): not drawn, a gap.
  bool LeftOut(float value) const { return shown_.LeftOut(value); }
  const ShownValue &Shown() const { return shown_; }

private:
  double xmin_, dx_, xmid_, ymin_, dy_, ymid_, sx_, sy_, scale_;
  ShownValue shown_;
};

struct NoGap {
  void operator()() const {}
};

// Calls emit(cell, x, y, z) for the columns of lattice row iy, with the heights
// rounded as points, lines and impulses round them. A cell the view leaves out
// (missing, or not positive on a decade scale) is not emitted; gap() is called in
// its place (a line strip breaks there).
template <typename EmitPoint, typename Gap = NoGap>
void ForEachInRow(const PlotView &view, const PlotCoordinates &at, const LatticeRange &cols,
                  std::int64_t iy, EmitPoint &&emit, Gap &&gap = {}) {
  const CellArray &cells = *view.Cells;
  const float y = static_cast<float>(at.Y(iy));
  for (std::int64_t ix = cols.From; ix <= cols.To; ix += cols.Step) {
    const GridCell &cell = cells[static_cast<std::int32_t>(ix)][iy];
    if (at.LeftOut(cell.Value))
      gap();
    else
      emit(cell, static_cast<float>(at.X(ix)), y, at.Height(cell.Value));
  }
}

// True when the view has a grid and allocated cells: otherwise nothing is drawn.
bool HasPlotData(const PlotView &view);

// True when the display window holds at least one grid point with a cell to draw.
bool WindowHoldsPoints(const PlotView &view);

} // namespace psiview
