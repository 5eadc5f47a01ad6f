#pragma once
// The "Psi zespolone" window's boxes: whether two columns are read as one complex
// value, and which, each chosen by number or header name; read from and written into
// the state. Plain C++.
#include "grid/HeaderScan.h"
#include "plot/Form1State.h"

#include <cstdint>
#include <string>
#include <vector>

namespace psiview {

struct ComplexChoice {
  bool On = false;
  std::int32_t Re = 1, Im = 1; // 1-based columns
  friend bool operator==(const ComplexChoice &, const ComplexChoice &) = default;
};

// What the window shows: the state's choice; with none yet, the header's re/im
// columns, else the last two columns.
ComplexChoice ComplexChoiceOf(const Form1State &state);

// The column boxes' entries, one per column: "4" or "4: re" with the header's name.
std::vector<std::string> ColumnEntries(const HeaderInfo &header);

// Puts the choice into the state; true when the values shown must be read again
// (data are shown and what is read changed). The shown quantity is kept.
bool ApplyComplexChoice(Form1State &state, const ComplexChoice &choice);

} // namespace psiview
