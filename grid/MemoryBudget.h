#pragma once
// How much memory one large block (the cell array, the plot's vertex arrays) may
// take: a quarter of the machine's physical memory. Larger blocks would be granted
// lazily by the kernel and then end the process when written, so they are refused.
#include <cstddef>

namespace psiview {

std::size_t LargeBlockBudget();

} // namespace psiview
