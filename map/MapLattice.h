#pragma once
// The lattice a map shows: the display window's points thinned by Step, clipped to
// the grid and the cells (the same points the 3-D plot draws), with their data
// coordinates and the rectangle their cells cover. Plain C++.
#include "plot/PlotLattice.h"
#include "plot/PlotView.h"

#include <cstdint>

namespace psiview {

// A rectangle in data coordinates, Lo <= Hi on both axes.
struct DataRect {
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  double Width() const { return X1 - X0; }
  double Height() const { return Y1 - Y0; }
};

class MapLattice {
public:
  // Empty (Columns() and Rows() zero) when the view has no data or its window no point.
  explicit MapLattice(const PlotView &view);

  std::int64_t Columns() const { return cols_.Count(); }
  std::int64_t Rows() const { return rows_.Count(); }
  bool Empty() const { return Columns() == 0 || Rows() == 0; }
  // Grid indices of lattice column i and row j.
  std::int64_t Ix(std::int64_t i) const { return cols_.From + i * cols_.Step; }
  std::int64_t Iy(std::int64_t j) const { return rows_.From + j * rows_.Step; }
  // Data coordinates of lattice column i and row j.
  double X(std::int64_t i) const { return x0_ + cellX_ * static_cast<double>(i); }
  double Y(std::int64_t j) const { return y0_ + cellY_ * static_cast<double>(j); }
  // The signed distance between neighbouring lattice points along x and y: the
  // grid's spacing times Step, or, on an axis without spacing, the other axis's
  // (1 when neither has one), so that a single row still gets square cells.
  double CellX() const { return cellX_; }
  double CellY() const { return cellY_; }
  // The area the lattice's cells cover: each point in the middle of its cell.
  DataRect Extent() const;
  // The lattice column and row whose cell holds (x, y); false outside the extent.
  bool CellAt(double x, double y, std::int64_t &i, std::int64_t &j) const;

private:
  LatticeRange cols_, rows_;
  double x0_ = 0, y0_ = 0, cellX_ = 1, cellY_ = 1;
};

} // namespace psiview
