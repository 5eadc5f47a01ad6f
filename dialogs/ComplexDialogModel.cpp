/*
 * Moves the complex-column choice between the state and plain values that the window can show.
 * ComplexChoiceOf proposes a choice valid for the present header, and ApplyComplexChoice stores
 * one and tells whether the data are out of date.
 */
#include "dialogs/ComplexDialogModel.h"

#include "grid/ComplexColumns.h"

#include <algorithm>

namespace psiview {

ComplexChoice ComplexChoiceOf(const Form1State &state) {
  ComplexChoice c;
  c.On = state.ComplexOn;
  // At least 1, so that the clamps below have a valid range even with no columns.
  const std::int32_t count = std::max(state.Header.ColumnCount, 1);
  if (state.ComplexOn) {
    c.Re = state.Column.Value();
    c.Im = state.ImColumn;
  } else if (const auto named = ComplexColumnsNamed(state.Header.ColumnNames)) {
    c.Re = named->Re;
    c.Im = named->Im;
  } else {
    // Four columns give 3 and 4; a single column gives 1 for both.
    c.Re = std::max(count - 1, 1);
    c.Im = count;
  }
  // A stored or named column may lie beyond the present header's count.
  c.Re = std::clamp(c.Re, 1, count);
  c.Im = std::clamp(c.Im, 1, count);
  return c;
}

std::vector<std::string> ColumnEntries(const HeaderInfo &header) {
  std::vector<std::string> entries;
  for (std::int32_t c = 1; c <= header.ColumnCount; ++c) {
    std::string e = std::to_string(c);
    // Columns past the end of the name list show their number alone.
    if (static_cast<std::size_t>(c) <= header.ColumnNames.size())
      e += ": " + header.ColumnNames[static_cast<std::size_t>(c - 1)];
    entries.push_back(e);
  }
  return entries;
}

bool ApplyComplexChoice(Form1State &state, const ComplexChoice &choice) {
  const bool wasOn = state.ComplexOn;
  // The old columns are noted before they are overwritten, for the comparison below.
  const std::int32_t re = state.Column.Value(), im = state.ImColumn;
  state.ComplexOn = choice.On;
  if (choice.On) {
    state.Column.SetValue(choice.Re);
    state.ImColumn = choice.Im;
  }
  // Turning the choice on or off counts as a change by itself; other columns count only while it
  // is on, as they are not stored otherwise.
  const bool changed =
      wasOn != choice.On || (choice.On && (re != state.Column.Value() || im != state.ImColumn));
  return changed && state.HasData();
}

} // namespace psiview
