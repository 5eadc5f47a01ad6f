#include "grid/CellArray.h"

#include "grid/MemoryBudget.h"
#include "grid/PsiError.h"

#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace psiview {

static_assert(std::is_trivially_copyable_v<GridCell>);

void CellArray::FreeDeleter::operator()(GridCell *p) const {
  std::free(p);
}

void CellArray::FreeFloats::operator()(float *p) const {
  std::free(p);
}

CellArray CellArray::Allocate(std::int32_t nx, std::int32_t ny, bool complex) {
  if (nx < 0)
    nx = 0;
  if (ny < 0)
    ny = 0;
  const auto count = static_cast<unsigned long long>(nx) * static_cast<unsigned long long>(ny);
  // A block beyond the budget would be granted lazily and then end the process when
  // the loader or the colouring writes it; refuse it as one that cannot be had.
  const std::size_t perPoint = sizeof(GridCell) + (complex ? 2 * sizeof(float) : 0);
  const auto limit = LargeBlockBudget() / perPoint;
  GridCell *block = nullptr;
  float *parts = nullptr;
  if (count <= limit) {
    // calloc: an all-zero GridCell is value 0 and black, and the kernel hands out
    // zeroed pages lazily, so the loader's threads fault them in in parallel.
    block = static_cast<GridCell *>(std::calloc(count == 0 ? 1 : count, sizeof(GridCell)));
    if (complex && block != nullptr) {
      parts = static_cast<float *>(std::calloc(count == 0 ? 2 : 2 * count, sizeof(float)));
      if (parts == nullptr) {
        std::free(block);
        block = nullptr;
      }
    }
  }
  if (block == nullptr) {
    throw PsiError("Brak pamięci na siatkę " + std::to_string(nx) + " x " + std::to_string(ny) +
                   " punktów.");
  }
  CellArray cells;
  cells.data_.reset(block);
  cells.parts_.reset(parts);
  cells.nx_ = nx;
  cells.ny_ = ny;
  cells.allocated_ = true;
  return cells;
}

void CellArray::Release() {
  data_.reset();
  parts_.reset();
  nx_ = 0;
  ny_ = 0;
  allocated_ = false;
}

} // namespace psiview
