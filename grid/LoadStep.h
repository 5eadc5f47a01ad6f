#pragma once
// Loading every k-th point of each row and column when the cells of the whole grid
// would not fit the memory budget: the step, the thinned grid and what the user is
// asked and told.
#include "grid/GridParam.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace psiview {

// Points of a row (or column) of n points that a step keeps: 0, step, 2 step, ...
std::int32_t ThinnedCount(std::int32_t n, std::int32_t step);

// The smallest step whose cells fit `budgetBytes`; 1 when the whole grid fits.
std::int32_t SmallestLoadStep(std::int32_t nx, std::int32_t ny, std::size_t budgetBytes);

// The grid of the thinned lattice: the thinned counts from the same minimum, the
// spacing step times the grid's (so the last point may lie short of the old maximum).
GridParam ThinnedGrid(const GridParam &grid, std::int32_t step);

// Throws PsiError naming the file, its grid, the step and the largest step allowed
// when `step` leaves fewer than two points along an axis that has two or more: such a
// lattice has no extent to draw.
void RequireTwoPointsAfterStep(const std::string &dataFile, std::int32_t nx, std::int32_t ny,
                               std::int32_t step);

// The question before a thinned load, and the sentence its message begins with.
std::string ThinningQuestion(const std::string &dataFile, std::int32_t nx, std::int32_t ny,
                             std::int32_t step);
std::string ThinnedLoadSentence(const std::string &dataFile, std::int32_t nx, std::int32_t ny,
                                std::int32_t step);

} // namespace psiview
