#pragma once
// The grid a data file's own x and y (columns 1 and 2) describe, for a file that
// names none: nx from where x starts over, the extents from the first and last
// points, ny from the last point's y. Only the head and the tail of the file are read.
#include "grid/GridParam.h"

#include <cstdint>
#include <optional>
#include <string>

namespace psiview {

// nullopt unless the file has three or more numbers per point and its head is one
// regular x-fastest row (x stepping evenly while y stays, then x starting over with
// y one step on) whose pattern the last point fits.
std::optional<GridParam> InferGrid(const std::string &path, std::int32_t headerLines,
                                   std::int32_t columnsPerPoint);

} // namespace psiview
