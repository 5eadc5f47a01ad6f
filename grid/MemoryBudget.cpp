/*
 * Derives a byte limit from sysconf's page count and page size, dividing before multiplying to
 * keep the product small.
 */
#include "grid/MemoryBudget.h"

#include <unistd.h>

namespace psiview {

std::size_t LargeBlockBudget() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0)
    return std::size_t{1} << 30; // unknown machine: 1 GiB
  return static_cast<std::size_t>(pages) / 4 * static_cast<std::size_t>(pageSize);
}

} // namespace psiview
