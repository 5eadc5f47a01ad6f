#pragma once
// How the numbers of a data file map to cells, shared by both value readers: the
// clamped column, the numbers per point and how many numbers must be read. Into a
// complex cell array the value column is read as the real part and a second column
// as the imaginary part; a point then counts as read once both are.
#include "grid/CellArray.h"
#include "grid/ComplexColumns.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace psiview {

struct LoadShape {
  std::int64_t Points = 0;     // grid points that get a cell
  std::int64_t FilePoints = 0; // points of the file up to the last one that gets a cell
  std::int32_t FileNx = 0;     // points per row of the file
  std::int32_t Step = 1;       // every Step-th point of each row and column gets a cell
  std::int32_t Column = 1;     // 1..PerPoint
  std::int32_t PerPoint = 0;   // numbers per grid point; 0 reads nothing
  std::int32_t ImColumn = 0;   // 1..PerPoint for complex cells (1 when none was given), else 0
  std::int32_t LastColumn = 1; // the later of Column and ImColumn
  // Numbers up to and including the last point's value; the rest are never read.
  std::int64_t TokensNeeded = 0;

  // Every point of the file gets its cell.
  static LoadShape Make(ValueColumns columns, std::int32_t perPoint, const CellArray &cells) {
    return Make(columns, perPoint, cells, cells.Nx(), 1);
  }

  // Cells for every step-th point of each row and column of a file with fileNx points
  // per row: cells[ix][iy] holds the file's point (ix step, iy step).
  static LoadShape Make(ValueColumns columns, std::int32_t perPoint, const CellArray &cells,
                        std::int32_t fileNx, std::int32_t step) {
    LoadShape s;
    s.Step = std::max(step, 1);
    s.FileNx = fileNx;
    s.Points = static_cast<std::int64_t>(cells.Size());
    s.FilePoints = s.Points == 0 ? 0
                                 : std::int64_t{cells.Ny() - 1} * s.Step * fileNx +
                                       std::int64_t{cells.Nx() - 1} * s.Step + 1;
    s.PerPoint = std::max(perPoint, 0);
    s.Column = std::clamp(columns.Re, 1, std::max(s.PerPoint, 1));
    s.ImColumn = cells.IsComplex() ? std::clamp(columns.Im, 1, std::max(s.PerPoint, 1)) : 0;
    s.LastColumn = std::max(s.Column, s.ImColumn);
    if (s.FilePoints > 0 && s.PerPoint > 0) {
      const std::int64_t max = std::numeric_limits<std::int64_t>::max();
      // Saturate: no file holds that many numbers, so reading ends before.
      s.TokensNeeded = (s.FilePoints - 1 > (max - s.LastColumn) / s.PerPoint)
                           ? max
                           : (s.FilePoints - 1) * s.PerPoint + s.LastColumn;
    }
    s.cellsNx_ = cells.Nx();
    s.cellsNy_ = cells.Ny();
    return s;
  }

  // Points of the file whose value (both parts) lies among the first `tokensRead` numbers.
  std::int64_t FilePointsReadAfter(std::int64_t tokensRead) const {
    return FilePointsWithColumnAfter(tokensRead, LastColumn);
  }

  // Points of the file whose number in `column` lies among the first `tokensRead`.
  std::int64_t FilePointsWithColumnAfter(std::int64_t tokensRead, std::int32_t column) const {
    if (PerPoint == 0 || tokensRead < column)
      return 0;
    return std::min(FilePoints, (tokensRead - column) / PerPoint + 1);
  }

  // Cells among the first `filePoints` points of the file.
  std::int64_t CellsAmong(std::int64_t filePoints) const {
    if (Step == 1 || filePoints <= 0)
      return std::min(filePoints, Points);
    const std::int64_t rows = filePoints / FileNx, rest = filePoints % FileNx;
    const std::int64_t fullRows = std::min<std::int64_t>((rows + Step - 1) / Step, cellsNy_);
    std::int64_t cells = fullRows * cellsNx_;
    if (rows % Step == 0 && rows / Step < cellsNy_)
      cells += std::min<std::int64_t>((rest + Step - 1) / Step, cellsNx_);
    return std::min(cells, Points);
  }

  // Cells whose value lies among the first `tokensRead` numbers.
  std::int64_t PointsReadAfter(std::int64_t tokensRead) const {
    return CellsAmong(FilePointsReadAfter(tokensRead));
  }

private:
  std::int32_t cellsNx_ = 0, cellsNy_ = 0;

public:
};

} // namespace psiview
