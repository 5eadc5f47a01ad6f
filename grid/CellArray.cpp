#include "grid/CellArray.h"

#include "grid/MemoryBudget.h"
#include "grid/PsiError.h"

#include <limits>
#include <string>
#include <type_traits>

namespace psiview {

static_assert(std::is_trivially_copyable_v<GridCell>);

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
  CellArray cells;
  if (count <= limit) {
    // Zeroed: an all-zero GridCell is value 0 and black. The pages come lazily, so the
    // loader's threads fault them in in parallel.
    cells.data_ = ZeroedBlock(count * sizeof(GridCell));
    if (complex && cells.data_.Data() != nullptr) {
      cells.parts_ = ZeroedBlock(2 * count * sizeof(float));
      if (cells.parts_.Data() == nullptr)
        cells.data_ = ZeroedBlock();
    }
  }
  if (cells.data_.Data() == nullptr) {
    throw PsiError("Brak pamięci na siatkę " + std::to_string(nx) + " x " + std::to_string(ny) +
                   " punktów.");
  }
  cells.nx_ = nx;
  cells.ny_ = ny;
  cells.allocated_ = true;
  return cells;
}

void CellArray::Release() {
  data_ = ZeroedBlock();
  parts_ = ZeroedBlock();
  nx_ = 0;
  ny_ = 0;
  allocated_ = false;
}

} // namespace psiview
