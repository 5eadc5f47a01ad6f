#pragma once
// The cases on which the arrays path is held against the immediate one, shared by
// the recording and the GL tests: a wavy grid (with holes where asked) and a view of
// an index window and step over it, off-centre and scaled.
#include "grid/MissingValue.h"
#include "plot/PlotView.h"
#include "tests/plot/PlotTestGrid.h"

#include <cmath>
#include <cstdint>

struct PathCase {
  const char *Name;
  int Nx, Ny;
  psiview::IndexWindow Window; // IxTo/IyTo of -1 stand for the grid's last index
  std::int32_t Step;
  bool Holes = false; // some points without a value
};

inline PlotTestGrid WavyGrid(int nx, int ny, bool holes = false) {
  return PlotTestGrid(-2, 3, nx, -1, 2, ny, [holes](int ix, int iy) {
    if (holes && (ix * 7 + iy * 3) % 5 == 0)
      return psiview::kMissingValue;
    return static_cast<float>(std::sin(0.7 * ix) * std::cos(0.45 * iy) - 0.1);
  });
}

inline psiview::PlotView CaseView(const PlotTestGrid &g, const PathCase &tc, std::int16_t kind) {
  psiview::PlotView v = g.View(kind, tc.Step);
  v.Range.Index = tc.Window;
  if (v.Range.Index.IxTo < 0)
    v.Range.Index.IxTo = g.Grid.GetNx() - 1;
  if (v.Range.Index.IyTo < 0)
    v.Range.Index.IyTo = g.Grid.GetNy() - 1;
  v.Range.XMid = 0.4;
  v.Range.YMid = 0.3;
  v.ScaleFactor = 2.5;
  return v;
}
