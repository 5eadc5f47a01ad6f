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

CellArray CellArray::Allocate(std::int32_t nx, std::int32_t ny) {
  if (nx < 0)
    nx = 0;
  if (ny < 0)
    ny = 0;
  const auto count = static_cast<unsigned long long>(nx) * static_cast<unsigned long long>(ny);
  // A block beyond the budget would be granted lazily and then end the process when
  // the loader or the colouring writes it; refuse it as one that cannot be had.
  const auto limit = LargeBlockBudget() / sizeof(GridCell);
  GridCell *block = nullptr;
  if (count <= limit) {
    // calloc: an all-zero GridCell is value 0 and black, and the kernel hands out
    // zeroed pages lazily, so the loader's threads fault them in in parallel.
    block = static_cast<GridCell *>(std::calloc(count == 0 ? 1 : count, sizeof(GridCell)));
  }
  if (block == nullptr) {
    throw PsiError("Brak pamięci na siatkę " + std::to_string(nx) + " x " + std::to_string(ny) +
                   " punktów.");
  }
  CellArray cells;
  cells.data_.reset(block);
  cells.nx_ = nx;
  cells.ny_ = ny;
  cells.allocated_ = true;
  return cells;
}

void CellArray::Release() {
  data_.reset();
  nx_ = 0;
  ny_ = 0;
  allocated_ = false;
}

} // namespace psiview
