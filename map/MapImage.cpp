/*
 * Builds the RGBA bytes of one map tile from the grid's cells, and reads a colour back from such
 * bytes at a data point. MapTexels splits the tile into bands of rows that tasks fill
 * independently, while SampleMap finds the cell through the lattice and then takes one texel or
 * blends four. Both count texels row by row, four bytes each, and that order has to stay the same
 * in the two.
 */
#include "map/MapImage.h"

#include "grid/ParallelTasks.h"
#include "plot/ShownValue.h"

#include <algorithm>
#include <cmath>

namespace psiview {

std::vector<std::uint8_t> MapTexels(const PlotView &view, const MapLattice &lattice,
                                    const MapTile &tile, TexelRgba missing, unsigned threads) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(tile.TexW * tile.TexH) * 4);
  const CellArray &cells = *view.Cells;
  const ShownValue shown = ShownOf(view);
  // Rows of texels are columns across the cell array: bands of rows per task keep
  // each task's reads within a few cache lines per column.
  constexpr std::int64_t kBand = 64;
  // Rounds up so that a partial band is kept: 130 rows make 3 bands, the last one holding rows 128
  // and 129.
  const std::int64_t bands = (tile.TexH + kBand - 1) / kBand;
  // Each band writes only its own rows j0..j1-1 of the output, so the tasks need no locking.
  const auto band = [&](std::size_t b) {
    const std::int64_t j0 = static_cast<std::int64_t>(b) * kBand;
    const std::int64_t j1 = std::min(j0 + kBand, tile.TexH);
    for (std::int64_t i = 0; i < tile.TexW; ++i) {
      const GridCell *column = cells[static_cast<std::int32_t>(lattice.Ix(tile.TexI0 + i))];
      for (std::int64_t j = j0; j < j1; ++j) {
        const GridCell &cell = column[lattice.Iy(tile.TexJ0 + j)];
        std::uint8_t *t = out.data() + static_cast<std::size_t>(j * tile.TexW + i) * 4;
        // The test is on the cell's value, not its colour; a missing cell takes all four channels
        // as given, alpha included.
        if (shown.LeftOut(cell.Value)) {
          t[0] = missing[0];
          t[1] = missing[1];
          t[2] = missing[2];
          t[3] = missing[3];
        } else {
          t[0] = cell.Color.R;
          t[1] = cell.Color.G;
          t[2] = cell.Color.B;
          t[3] = 255;
        }
      }
    }
  };
  // Below 262144 texels, such as 512 x 511, one thread does all the bands.
  const bool small = tile.TexW * tile.TexH < (1 << 18);
  RunTasks(static_cast<std::size_t>(bands), band, small ? 1 : threads);
  return out;
}

namespace {

TexelRgba Texel(const std::vector<std::uint8_t> &texels, std::int64_t w, std::int64_t i,
                std::int64_t j) {
  const std::uint8_t *t = texels.data() + static_cast<std::size_t>(j * w + i) * 4;
  return {t[0], t[1], t[2], t[3]};
}

} // namespace

TexelRgba SampleMap(const std::vector<std::uint8_t> &texels, const MapLattice &lattice, double x,
                    double y, MapSampling sampling) {
  std::int64_t ci = 0, cj = 0;
  if (!lattice.CellAt(x, y, ci, cj))
    return {0, 0, 0, 0};
  // The lattice's width serves as the row length, so the texels of a partial tile would be read
  // from the wrong places.
  const std::int64_t w = lattice.Columns(), h = lattice.Rows();
  if (sampling == MapSampling::Nearest)
    return Texel(texels, w, ci, cj);
  // Lattice units, texel centres at whole numbers; clamped at the edges.
  const double u = std::clamp((x - lattice.X(0)) / lattice.CellX(), 0.0, double(w - 1));
  // CellAt accepts points up to half a cell outside the outermost centres; clamping gives that rim
  // the edge texel's colour, as -0.3 becomes 0.
  const double v = std::clamp((y - lattice.Y(0)) / lattice.CellY(), 0.0, double(h - 1));
  const std::int64_t i0 = static_cast<std::int64_t>(std::floor(u));
  const std::int64_t j0 = static_cast<std::int64_t>(std::floor(v));
  // On the last column or row the neighbour is the texel itself, which avoids reading past the
  // end.
  const std::int64_t i1 = std::min(i0 + 1, w - 1), j1 = std::min(j0 + 1, h - 1);
  const double fu = u - i0, fv = v - j0;
  const TexelRgba c[4] = {Texel(texels, w, i0, j0), Texel(texels, w, i1, j0),
                          Texel(texels, w, i0, j1), Texel(texels, w, i1, j1)};
  // The weights add up to 1: fu = 0.25 and fv = 0.5 give 0.375, 0.125, 0.375 and 0.125, in the
  // order of c.
  const double wt[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
  TexelRgba out{};
  for (int k = 0; k < 4; ++k) {
    double sum = 0;
    for (int q = 0; q < 4; ++q)
      sum += wt[q] * c[q][k];
    out[k] = static_cast<std::uint8_t>(std::lround(std::clamp(sum, 0.0, 255.0)));
  }
  return out;
}

} // namespace psiview
