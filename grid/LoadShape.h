#pragma once
// How the numbers of a data file map to cells, shared by both value readers: the
// clamped column, the numbers per point and how many numbers must be read.
#include "grid/CellArray.h"

#include <algorithm>
#include <cstdint>
#include <limits>

struct LoadShape {
  std::int64_t Points = 0;
  std::int32_t Column = 1;   // 1..PerPoint
  std::int32_t PerPoint = 0; // numbers per grid point; 0 reads nothing
  // Numbers up to and including the last point's value; the rest are never read.
  std::int64_t TokensNeeded = 0;

  static LoadShape Make(std::int32_t column, std::int32_t perPoint, const CellArray &cells) {
    LoadShape s;
    s.Points = static_cast<std::int64_t>(cells.Size());
    s.PerPoint = std::max(perPoint, 0);
    s.Column = std::clamp(column, 1, std::max(s.PerPoint, 1));
    if (s.Points > 0 && s.PerPoint > 0) {
      const std::int64_t max = std::numeric_limits<std::int64_t>::max();
      // Saturate: no file holds that many numbers, so reading ends before.
      s.TokensNeeded = (s.Points - 1 > (max - s.Column) / s.PerPoint)
                           ? max
                           : (s.Points - 1) * s.PerPoint + s.Column;
    }
    return s;
  }

  // Points whose value lies among the first `tokensRead` numbers.
  std::int64_t PointsReadAfter(std::int64_t tokensRead) const {
    if (PerPoint == 0 || tokensRead < Column)
      return 0;
    return std::min(Points, (tokensRead - Column) / PerPoint + 1);
  }
};
