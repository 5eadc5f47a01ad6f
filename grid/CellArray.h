#pragma once
// The loaded samples, addressed as cells[ix][iy]: nx rows of ny cells in one
// contiguous block. A default-constructed array is "no data"; an allocated one may
// hold zero cells (a grid with a count of 0).
#include "grid/GridCell.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace psiview {

class CellArray {
public:
  CellArray() = default;

  // Every cell starts with value 0 and colour black. Throws PsiError when the block
  // cannot be had (a count product that overflows, or memory exhausted). Negative
  // counts are taken as 0.
  static CellArray Allocate(std::int32_t nx, std::int32_t ny);

  bool IsAllocated() const { return allocated_; }
  std::int32_t Nx() const { return nx_; }
  std::int32_t Ny() const { return ny_; }
  std::size_t Size() const { return static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_); }

  GridCell *operator[](std::int32_t ix) { return data_.get() + static_cast<std::size_t>(ix) * ny_; }
  const GridCell *operator[](std::int32_t ix) const {
    return data_.get() + static_cast<std::size_t>(ix) * ny_;
  }
  GridCell *Data() { return data_.get(); }
  const GridCell *Data() const { return data_.get(); }

  // Back to "no data"; the block is freed.
  void Release();

private:
  struct FreeDeleter {
    void operator()(GridCell *p) const;
  };
  std::unique_ptr<GridCell, FreeDeleter> data_;
  std::int32_t nx_ = 0;
  std::int32_t ny_ = 0;
  bool allocated_ = false;
};

} // namespace psiview
