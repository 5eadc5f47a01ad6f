/*
 * Every setter ends in Store, which clamps the value and raises the flag and calls the listener
 * only when it really changed.
 */
#include "grid/ColumnChoice.h"

#include <algorithm>

namespace psiview {

void ColumnChoice::SetMaxValue(int max) {
  max_ = std::max(max, 1);
  Store(value_);
}

void ColumnChoice::SetValue(int value) {
  Store(value);
}

void ColumnChoice::ApplyDefault(std::int32_t columnCount) {
  SetMaxValue(columnCount);
  // From value 5, a two-column file first pulls it to 2, then sets 1: two notifications.
  SetValue(columnCount > 2 ? columnCount : 1);
}

void ColumnChoice::Store(int value) {
  const int clamped = std::clamp(value, MinValue(), max_);
  if (clamped == value_)
    return;
  value_ = clamped;
  ColumnChanged = true;
  if (OnValueChanged)
    OnValueChanged(value_);
}

} // namespace psiview
