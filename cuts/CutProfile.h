#pragma once
// A 1-D cut: the shown quantity along the grid row (or column) through a grid
// point, over the display window, every loaded point (the drawing step does not
// thin it). Points the view leaves out (missing values; on a decade colour scale
// also values at or below zero) are NaN: a line plot breaks there. Of a complex grid
// it keeps each point's Re, Im, |Psi|^2 and arg, and plots the one chosen. Plain C++.
#include "plot/PlotView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace psiview {

enum class CutAxis {
  AlongX, // the row iy: x varies, y fixed
  AlongY  // the column ix: y varies, x fixed
};

struct CutProfile {
  CutAxis Axis = CutAxis::AlongX;
  std::int64_t Index = 0; // the row (AlongX) or column (AlongY) cut
  double Fixed = 0;       // its coordinate: y of the row, x of the column
  bool Psi2 = false;
  bool PositiveOnly = false; // values at or below zero left out, as the view's are
  std::vector<double> Coordinate;
  std::vector<double> Value; // NaN where left out
  // A complex grid's cut: every point's quantities, and which of them Value holds.
  bool Complex = false;
  ComplexQuantity Shown = kDefaultQuantity;
  std::vector<PointQuantities> Points;
};

// Value made the quantity q of each point of a complex cut (nothing for a real one).
void ShowCutQuantity(CutProfile &cut, ComplexQuantity q);
// The quantity q of one point, as a cut plots it.
double CutQuantityOf(const PointQuantities &p, ComplexQuantity q);

// The cut through grid point (ix, iy) along the axis; empty when the view has no
// data or the point lies outside the cells.
CutProfile MakeCut(const PlotView &view, CutAxis axis, std::int64_t ix, std::int64_t iy);

// The grid row nearest to coordinate y (AlongX) or column nearest to x (AlongY), as
// --cut-x Y and --cut-y X name them; throws PsiError for a coordinate off the grid.
std::int64_t CutIndexOf(const PlotView &view, CutAxis axis, double coordinate);

// The cut along the axis through the row (AlongX) or column (AlongY) nearest the
// coordinate, as --cut-x Y and --cut-y X ask; PsiError for one off the grid.
CutProfile CutAt(const PlotView &view, CutAxis axis, double coordinate);

// "x" or "y" for the varying coordinate, and the label of the profile's value:
// "Psi(x, y=0.5)" or "|Psi|^2(x=1, y)".
std::string CutCoordinateName(CutAxis axis);
std::string CutValueName(const CutProfile &cut);

} // namespace psiview
