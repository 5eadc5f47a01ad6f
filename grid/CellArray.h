#pragma once
// The loaded samples, addressed as cells[ix][iy]: nx rows of ny cells in one
// contiguous block. A default-constructed array is "no data"; an allocated one may
// hold zero cells (a grid with a count of 0). A complex array also keeps each point's
// real and imaginary part (Re()[i], Im()[i], laid out as the cells); the cells' values
// are then the quantity shown, worked out from them.
#include "grid/GridCell.h"
#include "grid/ZeroedBlock.h"

#include <cstddef>
#include <cstdint>

namespace psiview {

class CellArray {
public:
  CellArray() = default;

  // Every cell starts with value 0 and colour black. Throws PsiError when the block
  // cannot be had (a count product that overflows, or memory exhausted). Negative
  // counts are taken as 0. A complex array's parts start at 0 too.
  static CellArray Allocate(std::int32_t nx, std::int32_t ny, bool complex = false);

  bool IsAllocated() const { return allocated_; }
  std::int32_t Nx() const { return nx_; }
  std::int32_t Ny() const { return ny_; }
  std::size_t Size() const { return static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_); }

  GridCell *operator[](std::int32_t ix) { return Data() + static_cast<std::size_t>(ix) * ny_; }
  const GridCell *operator[](std::int32_t ix) const {
    return Data() + static_cast<std::size_t>(ix) * ny_;
  }
  GridCell *Data() { return static_cast<GridCell *>(data_.Data()); }
  const GridCell *Data() const { return static_cast<const GridCell *>(data_.Data()); }

  bool IsComplex() const { return parts_.Data() != nullptr; }
  // Null unless complex.
  float *Re() { return static_cast<float *>(parts_.Data()); }
  const float *Re() const { return static_cast<const float *>(parts_.Data()); }
  float *Im() { return IsComplex() ? Re() + Size() : nullptr; }
  const float *Im() const { return IsComplex() ? Re() + Size() : nullptr; }

  // Back to "no data"; the block is freed.
  void Release();

private:
  ZeroedBlock data_;
  ZeroedBlock parts_; // all real parts, then all imaginary ones
  std::int32_t nx_ = 0;
  std::int32_t ny_ = 0;
  bool allocated_ = false;
};

} // namespace psiview
