#pragma once
// The colour-range window's boxes read into a setting and a setting written into
// them. Plain C++.
#include "plot/ColorRange.h"

#include <string>
#include <string_view>

namespace psiview {

struct ColorRangeBoxes {
  bool Automatic = true; // "Automatycznie": the data's range
  std::string Lo, Hi;    // "Od", "Do", as the user typed them
  bool MarkOutside = false;
};

// The setting the boxes ask for, the decade scale kept from `current`. Throws PsiError
// naming the box for a box that holds no number, and saying what is wrong for a
// range that cannot be used (ColorRangeProblem); with Automatic the boxes are not read.
ColorRangeSetting ReadColorRangeBoxes(const ColorRangeBoxes &boxes,
                                      const ColorRangeSetting &current,
                                      std::string_view decimalSeparator);

// What the boxes show: a fixed range as set, otherwise the range the colours use now
// (a starting point for fixing it).
ColorRangeBoxes ColorRangeBoxesFor(const ColorRangeSetting &setting, const ColorMapping &shown,
                                   std::string_view decimalSeparator);

} // namespace psiview
