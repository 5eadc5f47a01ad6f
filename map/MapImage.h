#pragma once
// The map's picture as texels: one RGBA texel per lattice point, holding the
// cell's colour exactly (alpha 255), or the `missing` colour where the view leaves
// the point out (ShownValue.h; the background, so that a smooth map fades into it). Rows from
// the lattice's first row up, as OpenGL takes a texture. Plain C++.
#include "map/MapLattice.h"
#include "map/MapTiles.h"

#include <array>
#include <cstdint>
#include <vector>

namespace psiview {

using TexelRgba = std::array<std::uint8_t, 4>;

// Texels TexI0.. TexI0+TexW-1 by TexJ0.. of the tile, TexW * TexH * 4 bytes.
std::vector<std::uint8_t> MapTexels(const PlotView &view, const MapLattice &lattice,
                                    const MapTile &tile, TexelRgba missing = {0, 0, 0, 0},
                                    unsigned threads = 0);

// How a point between lattice points takes its colour.
enum class MapSampling { Nearest, Bilinear };

// The colour the map shows at data point (x, y) of texels made by MapTexels for the
// whole lattice (one tile), as texture filtering gives it with the edges clamped:
// the nearest texel, or the four channels interpolated between the four nearest
// centres (the texels are premultiplied: a missing one adds nothing, and the alpha
// says how much background shows). {0,0,0,0} outside the extent.
TexelRgba SampleMap(const std::vector<std::uint8_t> &texels, const MapLattice &lattice, double x,
                    double y, MapSampling sampling);

} // namespace psiview
