#pragma once
// The grid a PLUMED grid file's header gives: "#! FIELDS a b ..." names the
// coordinates, "#! SET min_a / max_a / nbins_a / periodic_a" (and the same for b)
// their ranges. The header's nbins is the number of points written along the axis:
// a non-periodic axis runs from min to max inclusive, a periodic one stops a spacing
// short of max (max is min again). min and max may be written with pi ("-pi", "2pi").
#include "grid/GridParam.h"

#include <optional>
#include <string>
#include <vector>

namespace psiview {

// nullopt when the lines hold no complete description of the first two fields (or
// one that makes no grid: a count below 2, equal or non-finite bounds).
std::optional<GridParam> PlumedHeaderGrid(const std::vector<std::string> &directiveLines);

// A number as PLUMED writes bounds: decimal, or a multiple of pi.
std::optional<double> PlumedNumber(const std::string &text);

// Whether two grids have the same counts and bounds within half a spacing.
bool GridsAgree(const GridParam &a, const GridParam &b);

} // namespace psiview
