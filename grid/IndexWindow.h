#pragma once
// Inclusive index window on the grid: the x indices IxFrom..IxTo and the y indices
// IyFrom..IyTo that are shown. Empty along an axis when the first index exceeds the last.
#include <cstdint>

namespace psiview {

struct IndexWindow {
  std::int32_t IxFrom = 0;
  std::int32_t IxTo = 0;
  std::int32_t IyFrom = 0;
  std::int32_t IyTo = 0;
  friend bool operator==(const IndexWindow &, const IndexWindow &) = default;
};

} // namespace psiview
