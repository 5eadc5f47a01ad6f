/*
 * Samples a view's shown lattice into a table for contour tracing, carrying over the lattice's
 * origin and spacing. An empty lattice yields a default field with Nx and Ny 0.
 */
#include "map/ContourField.h"

namespace psiview {

ContourField FieldOfView(const PlotView &view) {
  ContourField field;
  const MapLattice lattice(view);
  if (lattice.Empty())
    return field;
  field.Nx = lattice.Columns();
  field.Ny = lattice.Rows();
  field.X0 = lattice.X(0);
  field.Y0 = lattice.Y(0);
  field.Dx = lattice.CellX();
  field.Dy = lattice.CellY();
  field.Values.resize(static_cast<std::size_t>(field.Nx * field.Ny));
  const CellArray &cells = *view.Cells;
  const ShownValue shown = ShownOf(view);
  for (std::int64_t i = 0; i < field.Nx; ++i) {
    const GridCell *column = cells[static_cast<std::int32_t>(lattice.Ix(i))];
    for (std::int64_t j = 0; j < field.Ny; ++j) {
      // Cells are indexed column first, the table row by row: with Nx 4, point (1, 2) lands at 9.
      field.Values[static_cast<std::size_t>(i + j * field.Nx)] =
          shown.Kept(column[lattice.Iy(j)].Value);
    }
  }
  return field;
}

} // namespace psiview
