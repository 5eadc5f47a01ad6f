#pragma once
// The choice of the displayed column: a value kept within 1..MaxValue like a spin
// box, with a flag raised by every change. The range dialog's spin edit mirrors it.
#include <cstdint>
#include <functional>

namespace psiview {

class ColumnChoice {
public:
  int MinValue() const { return 1; }
  int MaxValue() const { return max_; }
  int Value() const { return value_; }

  // A maximum below 1 is taken as 1; Value is pulled into the new range.
  void SetMaxValue(int max);
  // Clamped into 1..MaxValue.
  void SetValue(int value);
  // The default for a newly scanned file: its last column when it has three or more.
  void ApplyDefault(std::int32_t columnCount);

  // Raised by every change of Value, whoever makes it; cleared by the dialog.
  bool ColumnChanged = false;
  // Called with the new Value after every change.
  std::function<void(int)> OnValueChanged;

private:
  void Store(int value);

  int max_ = 1;
  int value_ = 1;
};

} // namespace psiview
