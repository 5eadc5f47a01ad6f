#pragma once
#include "colormap/ColorMapping.h"
#include "colormap/PaletteKinds.h"
// Cell colouring: stores the palette colour of each displayed cell's height in the
// cell, over the Step lattice of the index window (IxFrom + k Step, IyFrom + m Step).
// Cells off the lattice, outside the window or outside the array keep their colour.
#include "grid/CellArray.h"
#include "grid/IndexWindow.h"

#include <atomic>
#include <cstdint>

namespace psiview {

struct ColorParams {
  IndexWindow Window;
  std::int32_t Step = 1; // below 1 is taken as 1
  bool ShowPsi2 = false;
  double ScaleFactor = 0, ZMin = 0, ZMax = 0;
  std::int16_t PaletteKind = PaletteKinds::Uniform;
  ColorMapping Mapping; // active: colours by the displayed value, not by the height
};

// The height of a cell: d = Value (or Value^2 in single precision), h = d ScaleFactor
// in single precision. Heights outside [ZMin, ZMax] (a rounding step off at the
// extremes) are coloured as the nearer end.
double CellHeight(float value, const ColorParams &p);

// The displayed quantity of a cell as an active mapping colours it: Value, or Value^2
// in single precision.
double CellDatum(float value, const ColorParams &p);

// Lets another thread follow a colouring: CellsTotal is set before the first cell is
// painted, CellsDone grows in batches of many rows as they are painted.
struct ColorProgress {
  std::atomic<std::int64_t> CellsDone{0};
  std::atomic<std::int64_t> CellsTotal{0};
  double Fraction() const; // 0..1; 0 before the total is known
};

// How many cells a colouring with p paints: the lattice points in the window and the array.
std::int64_t CellsToColor(const CellArray &cells, const ColorParams &p);

// Does nothing for an unallocated array; never reads outside it, whatever the
// window. Spread over `threads` threads (0: one per usable CPU, fewer for small grids); the
// bytes do not depend on the thread count and equal those of ColorCellsPlain. With a
// progress, the cells painted are counted there.
void ColorCells(CellArray &cells, const ColorParams &p, unsigned threads = 0,
                ColorProgress *progress = nullptr);

// The reference: one thread, PaletteColor per cell, nothing hoisted.
void ColorCellsPlain(CellArray &cells, const ColorParams &p);

} // namespace psiview
