#pragma once
// A small loaded grid for the plot's drawing tests: geometry, cells with values
// from a function and colours that name their cell (R = ix, G = iy, B = 200), and
// the view of it with the whole grid as window.
#include "grid/CellArray.h"
#include "grid/GridParam.h"
#include "plot/PlotView.h"

#include <functional>
#include <memory>

using namespace psiview;

struct PlotTestGrid {
  GridParam Grid;
  CellArray Cells;

  // x from xmin to xmax in nx points, y likewise.
  PlotTestGrid(
      double xmin, double xmax, int nx, double ymin, double ymax, int ny,
      const std::function<float(int, int)> &value = [](int, int) { return 1.0f; })
      : Grid(xmin, xmax, nx, ymin, ymax, ny, 0, 0, 0), Cells(CellArray::Allocate(nx, ny)) {
    for (int ix = 0; ix < nx; ++ix)
      for (int iy = 0; iy < ny; ++iy) {
        Cells[ix][iy].Value = value(ix, iy);
        Cells[ix][iy].Color = CellColor(ix, iy);
      }
  }

  static ColorRGB CellColor(int ix, int iy) {
    return {static_cast<std::uint8_t>(ix), static_cast<std::uint8_t>(iy), 200};
  }

  // Whole grid, centre 0, scale 1, the given kind and step.
  PlotView View(std::int16_t kind = 0, std::int32_t step = 1) const {
    PlotView v;
    v.Grid = &Grid;
    v.Cells = &Cells;
    v.ScaleFactor = 1;
    v.PlotKind = kind;
    v.PaletteKind = 0;
    v.Step = step;
    v.Range.XFrom = Grid.GetXmin();
    v.Range.XTo = Grid.GetXmax();
    v.Range.YFrom = Grid.GetYmin();
    v.Range.YTo = Grid.GetYmax();
    v.Range.Index = {0, Grid.GetNx() - 1, 0, Grid.GetNy() - 1};
    v.ZMin = -6;
    v.ZMax = 6;
    return v;
  }
};
