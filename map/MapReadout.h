#pragma once
// The cell under the pointer in the map: the lattice point whose cell holds the
// data point under the pixel, inside the frame only. Plain C++.
#include "map/MapLayout.h"
#include "plot/PointPick.h"

namespace psiview {

// Found with the grid indices, coordinates and the shown quantity (NaN for a
// point the view leaves out) of the cell at pixel (px, py); not found outside the frame or the map.
GridPick MapCellAt(const PlotView &view, const MapLattice &lattice, const MapCamera &camera,
                   const PixelRect &frame, double px, double py);

} // namespace psiview
