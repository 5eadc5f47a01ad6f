#pragma once
// gnuplot's matrix format: after the header, rows of equal length holding values
// only; row j is y index j, column i is x index i. Read as one number per point of an
// nx x ny grid, x fastest, which is what the value readers already do.
#include "grid/GridParam.h"

#include <cstdint>
#include <string>

namespace psiview {

struct MatrixShape {
  std::int32_t Columns = 0; // numbers on the first data line
  std::int32_t Rows = 0;    // lines after the header holding anything but blanks
};

// Counts the rows of the file after headerLines lines; Columns is the scan's count.
// PsiError when the file cannot be read or has more rows than a grid can.
MatrixShape MeasureMatrix(const std::string &path, std::int32_t headerLines, std::int32_t columns);

// The grid when no source gives one: x = 0..Columns-1, y = 0..Rows-1. PsiError for a
// matrix with fewer than two columns (no x range).
GridParam MatrixIndexGrid(const MatrixShape &shape);

} // namespace psiview
