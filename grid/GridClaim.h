#pragma once
// A grid far larger than its data file could fill: a few bytes claiming 20000 x 20000
// points would cost gigabytes and seconds for nothing. Every point needs at least
// two bytes per number of its line (a digit and a separator), which bounds the
// points a file of a given size can hold.
#include "grid/MemoryBudget.h"

#include <cstdint>
#include <optional>
#include <string>

namespace psiview {

// Cells above this many bytes are allocated for an implausible claim only when the
// user agrees.
inline constexpr std::uint64_t kLargeClaimBytes = 1'000'000'000;

// The most grid points a data file of `fileBytes` can hold at `perPoint` numbers a
// point.
std::int64_t PointsFileCanHold(std::int64_t fileBytes, std::int32_t perPoint);

// What the user is told when the file cannot hold a tenth of the nx x ny points
// and their cells would take more than kLargeClaimBytes; nullopt when the claim is
// plausible or cheap, or beyond `budget`, which no allocation may take anyway.
std::optional<std::string> ImplausibleGridClaim(const std::string &dataFile, std::int64_t fileBytes,
                                                std::int32_t perPoint, std::int32_t nx,
                                                std::int32_t ny,
                                                std::uint64_t budget = LargeBlockBudget());

} // namespace psiview
