#pragma once
// Where values read end up besides the plain x-fastest order: cells the read never
// reached made missing, and a file read in its own (y-fastest) order turned to the
// grid's. A complex array's parts go along.
#include "grid/CellArray.h"
#include "grid/GridParam.h"

#include <cstdint>

namespace psiview {

// Cells from the pointsRead-th on (in file order: ix fastest) get the missing value,
// so that they are drawn and counted as holes, not as zeros.
void MarkUnreadMissing(CellArray &cells, std::int64_t pointsRead);

// cells[ix][iy] = fileOrder[iy][ix]: the cells of a file whose y varies fastest, read
// as if x did, put in the grid's order. Throws PsiError when the block cannot be had.
CellArray TransposedCells(const CellArray &fileOrder);

// The grid with its x and y exchanged: how a y-fastest file looks to the reader.
GridParam TransposedGrid(const GridParam &grid);

} // namespace psiview
