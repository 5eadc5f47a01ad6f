#pragma once
// Which numbers of a point make its value: one column, or two read as the real and
// the imaginary part of a complex value; and how a header's names or the user's
// words choose them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace psiview {

struct ValueColumns {
  std::int32_t Re = 1; // the value column; with Im, the real part's
  std::int32_t Im = 0; // the imaginary part's column; 0: a real value
  // A plain column number stands for a real value (so every reader call taking one
  // column reads as before).
  ValueColumns(std::int32_t re, std::int32_t im = 0) : Re(re), Im(im) {} // NOLINT
};

// The columns a header names re/real and im/imag (any case), the first of each, when
// it names both; none otherwise.
std::optional<ValueColumns> ComplexColumnsNamed(const std::vector<std::string> &names);

// The question offering a header's named columns (ComplexColumnsNamed) as one
// complex value, for the data file `fileName`.
std::string ComplexOfferQuestion(const std::string &fileName, const ValueColumns &named,
                                 const std::vector<std::string> &names);

// A column given as a number within 1..columnCount, or as one of the header's names
// (exact, else in any case); none when it is neither.
std::optional<std::int32_t> ColumnByNumberOrName(const std::string &text,
                                                 const std::vector<std::string> &names,
                                                 std::int32_t columnCount);

} // namespace psiview
