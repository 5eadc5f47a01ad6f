#pragma once
// What one frame of the plot reads from the main window's state, handed over
// explicitly so the drawing code holds no reference to the window.
#include "grid/CellArray.h"
#include "grid/GridParam.h"
#include "plot/DisplayWindow.h"

#include <cstdint>

struct PlotView {
  const GridParam *Grid = nullptr;
  const CellArray *Cells = nullptr;
  bool ShowPsi2 = false;
  double ScaleFactor = 0;
  std::int16_t PlotKind = 0;    // 0 points, 1 lines, 2 surface, 3 impulses
  std::int16_t PaletteKind = 5; // for the impulses' foot colour
  std::int32_t Step = 1;
  DisplayRange Range;
  double ZMin = 0, ZMax = 0;
  // Changes whenever the cells' values or colours are rewritten in place, so that
  // geometry cached from them knows to rebuild.
  std::uint64_t CellsRevision = 0;
};
