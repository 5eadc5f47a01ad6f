/*
 * Keeps dim in step with the axis ranges: the constructor and both setters go through Validate,
 * which derives it and throws PsiError for an unusable x range. RequireFiniteExtent is a separate,
 * stricter check that callers make themselves, since construction accepts ranges that are too wide
 * or too finely divided.
 */
#include "grid/GridParam.h"

#include "grid/CoordinateCheck.h"
#include "grid/PsiError.h"

#include <charconv>
#include <limits>
#include <string>

namespace psiview {

GridParam::GridParam(double xmin_, double xmax_, std::int32_t nx_, double ymin_, double ymax_,
                     std::int32_t ny_, double zmin_, double zmax_, std::int32_t nz_)
    : xmin(xmin_), xmax(xmax_), ymin(ymin_), ymax(ymax_), zmin(zmin_), zmax(zmax_), nx(nx_),
      ny(ny_), nz(nz_) {
  Validate();
}

void GridParam::Validate() {
  // Only x is indispensable. An empty or NaN y range gives dim 1 whatever z holds, and z is looked
  // at only once y is usable. The point counts are not checked here.
  if (xmin == xmax || std::isnan(xmin) || std::isnan(xmax))
    throw PsiError(kEmptyXRangeMessage);
  if (ymin == ymax || std::isnan(ymin) || std::isnan(ymax))
    dim = 1;
  else if (zmin == zmax || std::isnan(zmin) || std::isnan(zmax))
    dim = 2;
  else
    dim = 3;
}

void GridParam::SetX(double xmin_, double xmax_, std::int32_t nx_) {
  xmin = xmin_;
  xmax = xmax_;
  nx = nx_;
  try {
    Validate();
  } catch (...) {
    throw PsiError(kEmptyXRangeMessage);
  }
}

void GridParam::SetY(double ymin_, double ymax_, std::int32_t ny_) {
  ymin = ymin_;
  ymax = ymax_;
  ny = ny_;
  try {
    Validate();
  } catch (...) {
    throw PsiError(kEmptyXRangeMessage);
  }
}

namespace {

std::string Shortest(double v) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

void RequireFiniteAxis(const char *axis, double from, double to) {
  const double extent = std::fabs(to - from);
  // Accepting only what passes the comparison refuses a NaN or infinite extent as well. From -3e38
  // to 3e38 each end fits a float, but the extent of 6e38 does not.
  if (extent <= std::numeric_limits<float>::max())
    return;
  throw PsiError(std::string("Zakres sieci na osi ") + axis + " od " + Shortest(from) + " do " +
                 Shortest(to) +
                 " jest za duży: rozpiętość i krok siatki muszą być liczbami skończonymi "
                 "(najwyżej 3.4e38).");
}

// A spacing of 0 or below double's smallest normal number (a denormal) has no
// precision left to place points by: refused, naming the axis and its numbers.
void RequireNormalSpacing(const char *axis, double from, double to, std::int32_t n,
                          double spacing) {
  // A single point has no spacing to judge. A spacing of 1e-309 is refused, lying below about
  // 2.2e-308, and so is NaN, which fails the comparison.
  if (n < 2 || std::fabs(spacing) >= std::numeric_limits<double>::min())
    return;
  throw PsiError(std::string("Siatka zbyt mała: krok na osi ") + axis + " (od " + Shortest(from) +
                 " do " + Shortest(to) + ", " + PointCount(n) + ") wynosi " + Shortest(spacing) +
                 ", mniej niż najmniejsza liczba normalna double (" +
                 Shortest(std::numeric_limits<double>::min()) + ").");
}

} // namespace

void RequireFiniteExtent(const GridParam &grid) {
  RequireFiniteAxis("OX", grid.xmin, grid.xmax);
  // Below two dimensions the y range is empty or NaN, and checking it could refuse a valid
  // one-dimensional grid.
  if (grid.dim >= 2)
    RequireFiniteAxis("OY", grid.ymin, grid.ymax);
  RequireNormalSpacing("OX", grid.xmin, grid.xmax, grid.nx, grid.GetDx());
  if (grid.dim >= 2)
    RequireNormalSpacing("OY", grid.ymin, grid.ymax, grid.ny, grid.GetDy());
}

} // namespace psiview
