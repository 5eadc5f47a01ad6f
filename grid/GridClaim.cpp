#include "grid/GridClaim.h"

#include "grid/GridCell.h"
#include "grid/GridSources.h"

#include <algorithm>
#include <cstdint>

namespace psiview {

namespace {

// Decimal gigabytes with one decimal and a comma, as a Polish reader writes them.
std::string Gigabytes(std::uint64_t bytes) {
  const std::uint64_t tenths = (bytes + 50'000'000) / 100'000'000;
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " GB";
}

} // namespace

std::int64_t PointsFileCanHold(std::int64_t fileBytes, std::int32_t perPoint) {
  if (fileBytes <= 0)
    return 0;
  // n numbers need 2n - 1 bytes at least: the last one needs no separator.
  const std::int64_t numbers = (fileBytes + 1) / 2;
  return perPoint > 0 ? numbers / perPoint : numbers;
}

std::optional<std::string> ImplausibleGridClaim(const std::string &dataFile, std::int64_t fileBytes,
                                                std::int32_t perPoint, std::int32_t nx,
                                                std::int32_t ny, std::uint64_t budget) {
  const auto points =
      static_cast<std::uint64_t>(std::max(nx, 0)) * static_cast<std::uint64_t>(std::max(ny, 0));
  // Saturated: nx x ny x a cell's size can pass 64 bits (2e9 x 2e9 points).
  const std::uint64_t bytes =
      points > UINT64_MAX / sizeof(GridCell) ? UINT64_MAX : points * sizeof(GridCell);
  const auto holds = static_cast<std::uint64_t>(PointsFileCanHold(fileBytes, perPoint));
  // Beyond what a block may take the allocation fails anyway, with its own message.
  if (bytes <= kLargeClaimBytes || holds >= points / 10 || bytes > budget)
    return std::nullopt;
  return "Plik " + BareFileName(dataFile) + " (" + std::to_string(fileBytes) +
         " bajtów) pomieści najwyżej " + std::to_string(holds) + " punktów, a siatka " +
         std::to_string(nx) + " x " + std::to_string(ny) + " ma ich " + std::to_string(points) +
         "; pamięć na nie zajmie " + Gigabytes(bytes) + ".";
}

} // namespace psiview
