#pragma once
// The values contours are traced on: a rectangular table of the shown quantity
// (Psi or |Psi|^2, NaN where the view leaves the point out) with the data coordinates of its
// columns and rows. Plain C++.
#include "map/MapLattice.h"

#include <cstdint>
#include <vector>

namespace psiview {

struct ContourField {
  std::int64_t Nx = 0, Ny = 0;
  std::vector<float> Values; // Values[i + j * Nx]
  double X0 = 0, Dx = 1, Y0 = 0, Dy = 1;

  float At(std::int64_t i, std::int64_t j) const {
    return Values[static_cast<std::size_t>(i + j * Nx)];
  }
  double X(std::int64_t i) const { return X0 + Dx * static_cast<double>(i); }
  double Y(std::int64_t j) const { return Y0 + Dy * static_cast<double>(j); }
};

// The shown lattice of the view as a field; |Psi|^2 squared in single precision as
// the colouring squares it.
ContourField FieldOfView(const PlotView &view);

} // namespace psiview
