#pragma once
// The file's own x and y (columns 1 and 2 of a sample of points) held against the
// grid: x must step along a row and y along the rows, each within half a grid
// spacing. What disagrees is said in the user's terms, once.
#include "grid/CoordinateSample.h"
#include "grid/GridParam.h"

#include <string>

namespace psiview {

// Empty when the sample agrees with the grid, or when nothing can be judged (a grid
// without spacing, no coordinates read, columns 1 and 2 that do not step like a
// lattice's x and y). Otherwise one message naming the data file, the first
// disagreement found and that the plot follows the grid.
std::string CheckCoordinates(const CoordinateSample &sample, const GridParam &grid,
                             const std::string &dataFile);

// Whether columns 1 and 2 of the sample's first points step like coordinates: one of
// them changes from point to point by an even step (or starts over), the other stays.
// Values such as Re and Im, which both change, do not.
bool ColumnsStepLikeLattice(const CoordinateSample &sample);

// Whether the first two points differ in y only: the file walks y first.
bool WalksYFirst(const CoordinateSample &sample, const GridParam &grid);

// Said when a y-fastest file is read in its own order, and asked before it is.
std::string YFastestNote(const std::string &dataFile);
std::string YFastestQuestion(const std::string &dataFile);

// "1 punkt", "2 punkty", "5 punktów", "22 punkty".
std::string PointCount(std::int64_t n);

} // namespace psiview
