#include "grid/GridParam.h"

#include "grid/PsiError.h"

GridParam::GridParam(double xmin_, double xmax_, std::int32_t nx_, double ymin_, double ymax_,
                     std::int32_t ny_, double zmin_, double zmax_, std::int32_t nz_)
    : xmin(xmin_), xmax(xmax_), ymin(ymin_), ymax(ymax_), zmin(zmin_), zmax(zmax_), nx(nx_),
      ny(ny_), nz(nz_) {
  Validate();
}

void GridParam::Validate() {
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
