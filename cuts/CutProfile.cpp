/*
 * Extracts a row or column of the plotted grid as parallel lists of coordinates and values. CutAt
 * turns a coordinate into an index with CutIndexOf and passes it to MakeCut, which walks the
 * display window along the chosen axis. A complex cut also stores every point's quantities, so
 * ShowCutQuantity can later refill the values without going back to the view. Points the view
 * leaves out stay in the lists as NaN, which keeps the indices aligned.
 */
#include "cuts/CutProfile.h"

#include "grid/PsiError.h"
#include "plot/AxisTicks.h"
#include "plot/PlotLattice.h"

#include <algorithm>
#include <cmath>

namespace psiview {

namespace {

// A complex cut's quantity q at a point, NaN where the view leaves the point out.
double KeptQuantity(const CutProfile &cut, const PointQuantities &p, ComplexQuantity q) {
  const double v = CutQuantityOf(p, q);
  // Tested as the cells' single-precision value is, so the cut's gaps are the plot's.
  return ShownValue(false, cut.PositiveOnly).LeftOutShown(static_cast<float>(v)) ? std::nan("") : v;
}

} // namespace

CutProfile MakeCut(const PlotView &view, CutAxis axis, std::int64_t ix, std::int64_t iy) {
  CutProfile cut;
  cut.Axis = axis;
  cut.Psi2 = view.ShowPsi2;
  cut.PositiveOnly = view.PositiveOnly;
  // The flags are set before the early returns, so even an empty cut tells what the view was
  // showing.
  cut.Complex = view.Complex && view.Cells != nullptr && view.Cells->IsComplex();
  cut.Shown = view.Shown;
  if (!HasPlotData(view))
    return cut;
  // Grid and cells may differ in size; the smaller count keeps every index valid in both.
  const std::int64_t nx = std::min<std::int64_t>(view.Grid->GetNx(), view.Cells->Nx());
  const std::int64_t ny = std::min<std::int64_t>(view.Grid->GetNy(), view.Cells->Ny());
  if (ix < 0 || iy < 0 || ix >= nx || iy >= ny)
    return cut;
  const IndexWindow &w = view.Range.Index;
  const bool alongX = axis == CutAxis::AlongX;
  const LatticeRange run =
      alongX ? ClipLattice(w.IxFrom, w.IxTo, 1, nx - 1) : ClipLattice(w.IyFrom, w.IyTo, 1, ny - 1);
  const GridParam &g = *view.Grid;
  const ShownValue shown = ShownOf(view);
  cut.Index = alongX ? iy : ix;
  cut.Fixed = alongX ? g.GetYmin() + g.GetDy() * static_cast<double>(iy)
                     : g.GetXmin() + g.GetDx() * static_cast<double>(ix);
  // The range includes both ends, hence the limit of n - 1 given to ClipLattice.
  for (std::int64_t k = run.From; k <= run.To; ++k) {
    const std::int64_t cx = alongX ? k : ix, cy = alongX ? iy : k;
    const float v = (*view.Cells)[static_cast<std::int32_t>(cx)][cy].Value;
    cut.Coordinate.push_back(alongX ? g.GetXmin() + g.GetDx() * static_cast<double>(k)
                                    : g.GetYmin() + g.GetDy() * static_cast<double>(k));
    if (cut.Complex) {
      const PointQuantities p =
          QuantitiesAt(*view.Cells, static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy));
      // Points and Value grow together; ShowCutQuantity writes Value by the index of Points and
      // relies on equal lengths.
      cut.Points.push_back(p);
      cut.Value.push_back(KeptQuantity(cut, p, cut.Shown));
    } else {
      cut.Value.push_back(shown.Kept(v));
    }
  }
  return cut;
}

double CutQuantityOf(const PointQuantities &p, ComplexQuantity q) {
  switch (q) {
  case ComplexQuantity::Re:
    return p.Re;
  case ComplexQuantity::Im:
    return p.Im;
  case ComplexQuantity::Abs:
    // The modulus is worked out from Re and Im here, while the other quantities are read straight
    // from the point.
    return QuantityOf(p.Re, p.Im, ComplexQuantity::Abs);
  case ComplexQuantity::Abs2:
    return p.Abs2;
  case ComplexQuantity::Arg:
    return p.Arg;
  }
  // Reached only for a value outside the enumerators, which is treated as Abs2.
  return p.Abs2;
}

void ShowCutQuantity(CutProfile &cut, ComplexQuantity q) {
  if (!cut.Complex)
    return;
  cut.Shown = q;
  // Each value is recomputed from its stored point, so a sample that was NaN for one quantity can
  // return for another.
  for (std::size_t k = 0; k < cut.Points.size(); ++k)
    cut.Value[k] = KeptQuantity(cut, cut.Points[k], q);
}

// Reads the grid without checking for one, so the view must have it; CutAt tests HasPlotData
// first.
std::int64_t CutIndexOf(const PlotView &view, CutAxis axis, double coordinate) {
  const GridParam &g = *view.Grid;
  const bool alongX = axis == CutAxis::AlongX;
  // The row of a cut along x is named by its y, and the other way round.
  const double lo = alongX ? g.GetYmin() : g.GetXmin(), hi = alongX ? g.GetYmax() : g.GetXmax();
  const double d = alongX ? g.GetDy() : g.GetDx();
  const std::int64_t n = alongX ? g.GetNy() : g.GetNx();
  const double half = std::fabs(d) * 0.5;
  // Half a step beyond either end still counts as on the grid: y from 0 to 1 in steps of 0.1
  // accepts -0.05 to 1.05. The min, max and fabs allow for an axis that runs downwards, and the
  // negated test makes NaN throw too.
  if (!(coordinate >= std::min(lo, hi) - half && coordinate <= std::max(lo, hi) + half))
    throw PsiError(std::string(alongX ? "--cut-x: y = " : "--cut-y: x = ") +
                   GeneralText(coordinate) + " leży poza siatką (" + GeneralText(lo) + ".." +
                   GeneralText(hi) + ")");
  const std::int64_t index = alongX ? g.IndexOfY(coordinate) : g.IndexOfX(coordinate);
  // The half-step margin may round to an index just off the end, which is pulled back to the edge.
  // The inner max keeps the clamp's bounds in order when the axis has no points.
  return std::clamp<std::int64_t>(index, 0, std::max<std::int64_t>(n - 1, 0));
}

CutProfile CutAt(const PlotView &view, CutAxis axis, double coordinate) {
  if (!HasPlotData(view))
    return CutProfile{};
  const std::int64_t index = CutIndexOf(view, axis, coordinate);
  // The other index only has to lie in the cells: the cut runs along its axis.
  return axis == CutAxis::AlongX ? MakeCut(view, axis, 0, index) : MakeCut(view, axis, index, 0);
}

std::string CutCoordinateName(CutAxis axis) {
  return axis == CutAxis::AlongX ? "x" : "y";
}

// The fixed coordinate is the grid point's own, as stored by MakeCut, not the one asked for: a
// request for y=0.52 that lands on the row at 0.5 is labelled y=0.5.
std::string CutValueName(const CutProfile &cut) {
  const std::string q =
      cut.Complex ? ComplexQuantityName(cut.Shown) : (cut.Psi2 ? "|Psi|^2" : "Psi");
  const std::string fixed = GeneralText(cut.Fixed);
  return cut.Axis == CutAxis::AlongX ? q + "(x, y=" + fixed + ")" : q + "(x=" + fixed + ", y)";
}

} // namespace psiview
