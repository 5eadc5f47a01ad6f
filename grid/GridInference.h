#pragma once
// The grid a data file's own x and y (columns 1 and 2) describe, for a file that
// names none: the points per row from where the fast coordinate starts over, the
// extents from the first and last points, the rows from the last point. Only the
// head (two rows) and the tail of the file are read.
#include "grid/GridParam.h"

#include <cstdint>
#include <optional>
#include <string>

namespace psiview {

struct InferredGrid {
  std::optional<GridParam> Grid; // x along the grid's x, whichever varies fastest
  bool YFastest = false;         // the file walks y first: it is to be read transposed
  // Why nothing was inferred, in the user's words (a clause, no full stop); empty
  // when Grid is set.
  std::string Reason;
};

// Two rows of a regular lattice at the head (one coordinate stepping evenly while
// the other stays, then starting over with the other one step on), and a last point
// that fits their pattern. Needs three or more numbers per point.
InferredGrid InferGridFrom(const std::string &path, std::int32_t headerLines,
                           std::int32_t columnsPerPoint);

// The same for x-fastest files only: nullopt also when y varies fastest.
std::optional<GridParam> InferGrid(const std::string &path, std::int32_t headerLines,
                                   std::int32_t columnsPerPoint);

// One line for the user: the grid read off the columns ("Siatkę pliku psi.dat odczytano
// z jego kolumn x, y: ..."), with a note when the file is read with y fastest.
std::string InferredGridNote(const std::string &dataFile, const InferredGrid &inferred);
// Why the columns give no grid, as a sentence ("Z kolumn x, y nie da się jej odczytać: ...").
std::string NoInferenceSentence(const InferredGrid &inferred);

} // namespace psiview
