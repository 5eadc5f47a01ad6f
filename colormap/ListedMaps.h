#pragma once
// Colour maps given as tables of evenly spaced colours (viridis, cividis, magma,
// inferno, the diverging RdBu, the cyclic twilight), looked up with linear
// interpolation between neighbouring entries and rounded to bytes.
#include "grid/GridCell.h"

#include <cstdint>

namespace psiview {

struct ListedMap {
  const float (*Rgb)[3] = nullptr;
  int Count = 0;
  bool Cyclic = false; // the last entry is followed by the first again
};

// The table of a listed palette kind (PaletteKinds::Viridis .. Twilight); nullptr for
// the other kinds.
const ListedMap *ListedMapOf(std::int16_t paletteKind);

// The colour at t: 0 is the first entry, 1 the last (a cyclic map wraps any t, with
// period 1, so 1 is the first entry again). A sequential map takes t outside 0..1 as
// the nearer end; NaN is taken as 0. Entry i sits at t = i / (Count - 1), or i / Count
// for a cyclic map, and gives exactly the entry's rounded bytes.
ColorRGB ListedColor(const ListedMap &map, double t);

// A listed palette over the range as the other palettes take it: t = (value - lower)
// / (upper - lower). An empty range gives the map's middle colour.
ColorRGB ListedPalette(const ListedMap &map, double value, double upper, double lower);

// The colour of a phase in radians, for arg Psi: the cyclic twilight map round the
// circle: -pi and pi give the same colour, phases 2 pi apart the same up to a rounding
// step; phase 0 is the dark middle of the map, +-pi its light ends. Equal to PaletteColor
// of PaletteKinds::Twilight over the range -pi..pi.
ColorRGB PhaseColor(double radians);

} // namespace psiview
