/*
 * Finds how far a grid must be thinned to fit a memory budget, and words the question, message and
 * error that go with it. ThinnedCount is the single rule for how many points remain, so the step
 * search, the new bounds, the check and the texts agree. The search weighs memory only; whether
 * the step leaves an extent to draw is a separate check.
 */
#include "grid/LoadStep.h"

#include "grid/CoordinateCheck.h"
#include "grid/GridCell.h"
#include "grid/GridSources.h"
#include "grid/PsiError.h"

#include <algorithm>
#include <cstdint>

namespace psiview {

namespace {

std::string Counts(std::int64_t nx, std::int64_t ny) {
  return std::to_string(nx) + " x " + std::to_string(ny);
}

// "41 x 31 punktów", "2 x 2 punkty": the noun agrees with the number nearest to it.
std::string PointCounts(std::int64_t nx, std::int64_t ny) {
  return std::to_string(nx) + " x " + PointCount(ny);
}

} // namespace

// Point 0 is kept in any non-empty row: 41 points with step 3 keep 0, 3, ..., 39, so 40 / 3 + 1 =
// 14. A step below 1 counts as 1.
std::int32_t ThinnedCount(std::int32_t n, std::int32_t step) {
  return n <= 0 ? 0 : (n - 1) / std::max(step, 1) + 1;
}

std::int32_t SmallestLoadStep(std::int32_t nx, std::int32_t ny, std::size_t budgetBytes) {
  const std::size_t cellsAllowed = budgetBytes / sizeof(GridCell);
  // A grid without y points still needs one row of cells; a factor of 0 would make it fit any
  // budget.
  const auto fits = [&](std::int32_t step) {
    return static_cast<std::size_t>(ThinnedCount(nx, step)) *
               static_cast<std::size_t>(std::max(ThinnedCount(ny, step), 1)) <=
           cellsAllowed;
  };
  // Fewer cells with every larger step: the first that fits, by halving the interval.
  std::int32_t lo = 1, hi = std::max({nx, ny, 1});
  // The answer stays within lo..hi. For 100 x 100 points and 2500 cells allowed, step 2 leaves 50
  // x 50 and is returned. The initial hi is not itself tested, so a budget below one cell yields
  // it.
  while (lo < hi) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    if (fits(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

GridParam ThinnedGrid(const GridParam &grid, std::int32_t step) {
  GridParam thin = grid;
  const double dx = grid.GetDx(), dy = grid.GetDy();
  // With 10 points over 0..9 and step 4, three points remain and xmax becomes 0 + 2 * 4 = 8.
  thin.nx = ThinnedCount(grid.nx, step);
  thin.ny = ThinnedCount(grid.ny, step);
  // A single point keeps the old bounds: a grid needs an extent, and one point has no
  // spacing to keep.
  if (thin.nx >= 2)
    thin.xmax = grid.xmin + (thin.nx - 1) * (step * dx);
  if (thin.ny >= 2)
    thin.ymax = grid.ymin + (thin.ny - 1) * (step * dy);
  return thin;
}

void RequireTwoPointsAfterStep(const std::string &dataFile, std::int32_t nx, std::int32_t ny,
                               std::int32_t step) {
  const auto tooFew = [step](std::int32_t n) { return n >= 2 && ThinnedCount(n, step) < 2; };
  if (!tooFew(nx) && !tooFew(ny))
    return;
  // Step n - 1 still keeps the first and last point, so the shorter axis decides: 41 x 31 allows
  // at most 30. Axes below two points set no limit.
  std::int32_t largest = INT32_MAX;
  for (const std::int32_t n : {nx, ny})
    if (n >= 2)
      largest = std::min(largest, n - 1);
  throw PsiError("Krok wczytywania " + std::to_string(step) + " zostawia z siatki " +
                 Counts(nx, ny) + " pliku " + BareFileName(dataFile) + " tylko " +
                 PointCounts(ThinnedCount(nx, step), ThinnedCount(ny, step)) +
                 "; potrzeba co najmniej 2 punktów wzdłuż każdej osi (krok najwyżej " +
                 std::to_string(largest) + ").");
}

std::string ThinningQuestion(const std::string &dataFile, std::int32_t nx, std::int32_t ny,
                             std::int32_t step) {
  return "Siatka pliku " + BareFileName(dataFile) + " ma " + Counts(nx, ny) +
         " punktów; tyle nie zmieści się w pamięci. Wczytać co " + std::to_string(step) +
         ". punkt każdego wiersza i kolumny (" +
         PointCounts(ThinnedCount(nx, step), ThinnedCount(ny, step)) + ")?";
}

std::string ThinnedLoadSentence(const std::string &dataFile, std::int32_t nx, std::int32_t ny,
                                std::int32_t step) {
  return "Z pliku " + BareFileName(dataFile) + " (siatka " + Counts(nx, ny) + ") wczytano co " +
         std::to_string(step) + ". punkt każdego wiersza i kolumny: " +
         PointCounts(ThinnedCount(nx, step), ThinnedCount(ny, step)) + ".";
}

} // namespace psiview
