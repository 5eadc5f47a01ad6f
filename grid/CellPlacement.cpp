/*
 * Rearranges cells after a read, working on whole arrays. Both array functions translate between a
 * position in file order and the storage, where cell (ix, iy) lies at ix * ny + iy, and carry the
 * real and imaginary parts by that same index. Transposing leaves its source untouched and fills a
 * fresh array, so both blocks exist at once.
 */
#include "grid/CellPlacement.h"

#include "grid/MissingValue.h"

#include <algorithm>

namespace psiview {

void MarkUnreadMissing(CellArray &cells, std::int64_t pointsRead) {
  const std::int64_t nx = cells.Nx(), ny = cells.Ny();
  const std::int64_t total = nx * ny;
  for (std::int64_t k = std::max<std::int64_t>(pointsRead, 0); k < total; ++k) {
    // With nx = 3, point 7 is ix = 1, iy = 2. An empty grid has total 0, so the division by nx is
    // never reached with nx = 0.
    const auto ix = static_cast<std::int32_t>(k % nx), iy = static_cast<std::int32_t>(k / nx);
    cells[ix][iy].Value = kMissingValue;
    if (cells.IsComplex()) // both parts, so the quantity shown is missing too
      cells.Re()[ix * ny + iy] = cells.Im()[ix * ny + iy] = kMissingValue;
  }
}

CellArray TransposedCells(const CellArray &fileOrder) {
  const std::int32_t nx = fileOrder.Ny(), ny = fileOrder.Nx();
  CellArray cells = CellArray::Allocate(nx, ny, fileOrder.IsComplex());
  const bool parts = fileOrder.IsComplex();
  // Blocks keep both sides' rows in cache on large grids.
  constexpr std::int32_t kBlock = 64;
  for (std::int32_t x0 = 0; x0 < nx; x0 += kBlock)
    for (std::int32_t y0 = 0; y0 < ny; y0 += kBlock)
      for (std::int32_t ix = x0; ix < std::min(nx, x0 + kBlock); ++ix)
        for (std::int32_t iy = y0; iy < std::min(ny, y0 + kBlock); ++iy) {
          cells[ix][iy] = fileOrder[iy][ix];
          if (parts) {
            const std::size_t to = static_cast<std::size_t>(ix) * ny + iy;
            // A row of the source holds nx numbers, as its Ny() became the new nx.
            const std::size_t from = static_cast<std::size_t>(iy) * nx + ix;
            cells.Re()[to] = fileOrder.Re()[from];
            cells.Im()[to] = fileOrder.Im()[from];
          }
        }
  return cells;
}

GridParam TransposedGrid(const GridParam &grid) {
  GridParam t = grid;
  std::swap(t.xmin, t.ymin);
  std::swap(t.xmax, t.ymax);
  std::swap(t.nx, t.ny);
  t.Validate();
  return t;
}

} // namespace psiview
