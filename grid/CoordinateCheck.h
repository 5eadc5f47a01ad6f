#pragma once
// The file's own x and y (columns 1 and 2 of a sample of points) held against the
// grid: x must step along a row and y along the rows, each within half a grid
// spacing. What disagrees is said in the user's terms, once.
#include "grid/CoordinateSample.h"
#include "grid/GridParam.h"

#include <string>

namespace psiview {

// Empty when the sample agrees with the grid, or when nothing can be judged (a grid
// without spacing, no coordinates read). Otherwise one message naming the data file,
// the first disagreement found and that the plot follows the grid.
std::string CheckCoordinates(const CoordinateSample &sample, const GridParam &grid,
                             const std::string &dataFile);

} // namespace psiview
