#pragma once
// How a map image too large for one texture is cut into tiles: rectangles of the
// lattice of at most maxSize texels a side, covering it once. Each tile's texture
// may also hold a border of one texel from its neighbours where they exist, so that
// smooth interpolation can run across the seams as it would inside one texture.
// Plain C++.
#include <cstdint>
#include <vector>

namespace psiview {

struct MapTile {
  // The texels the tile's quad shows: columns I0..I0+W-1, rows J0..J0+H-1.
  std::int64_t I0 = 0, J0 = 0, W = 0, H = 0;
  // The texels its texture holds: the shown ones and the border.
  std::int64_t TexI0 = 0, TexJ0 = 0, TexW = 0, TexH = 0;
};

// One tile when the lattice fits (columns, rows <= maxSize), else a grid of tiles of
// at most maxSize - 2 shown texels a side (maxSize without borders). None for an
// empty lattice or maxSize < 3.
std::vector<MapTile> PlanTiles(std::int64_t columns, std::int64_t rows, std::int64_t maxSize,
                               bool borders = true);

} // namespace psiview
