#pragma once
// The two file sources of the grid geometry: the grid line on a data file's second
// line, and the seven numbers of a "2d-grid.par" file. Bad input throws PsiError
// naming the file and the fault; no grid results then.
#include "grid/GridParam.h"

#include <array>
#include <string>

namespace psiview {

// Longest first or second line the grid line parser accepts, in characters.
inline constexpr std::size_t kGridLineLimit = 199;

// Dimension from "ny"/"nz", then 2 x dim unsigned integers: the counts, then the
// half-widths of symmetric bounds.
GridParam ParseHeaderGrid(const std::string &dataFile);
// The grid of a "2d-grid.par" file: nx, xmin, xmax, ny, ymin, ymax (positions 2-7),
// counts truncated toward zero.
GridParam ReadGridFile(const std::string &parFile);
// The first seven numbers of a "2d-grid.par" file, as written.
std::array<double, 7> ReadGridNumbers(const std::string &parFile);

// The data file's own folder followed by "2d-grid.par".
std::string GridFilePath(const std::string &dataFile);
// The file name without its folder.
std::string BareFileName(const std::string &path);
// What the user is told when neither the header nor a side file gives the grid
// (naming a "2d-grid.par" beside it that is no regular file).
std::string MissingGridMessage(const std::string &dataFile);

} // namespace psiview
