#pragma once
// The first look at a data file: its "#" header lines, whether line 2 is a grid
// line, and how many value columns its first data line holds. The first data line
// is the first line after the header that holds a number; blank lines and lines
// without one are passed over.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace psiview {

struct HeaderInfo {
  std::int32_t HeaderLineCount = 0;
  bool HeaderHasGrid = false;
  std::int32_t ColumnCount = 0;
  // The columns' names from the header (grid/ColumnNames.h); empty when it gives none.
  std::vector<std::string> ColumnNames;
  // The header's "#!" lines (FIELDS, SET), the first kMaxDirectiveLines of them, as
  // seen by the scan (at most kScanLineLimit characters each).
  std::vector<std::string> DirectiveLines;
};

inline constexpr std::size_t kMaxDirectiveLines = 256;

// Longest part of a header or first data line that is looked at; the rest of a
// longer line is skipped.
inline constexpr std::size_t kScanLineLimit = 254;

// Number of blank- or tab-separated fields holding a digit or a sign, or being a
// missing-value marker (nan, inf). The buffer is NUL-terminated scratch: counted
// fields are overwritten with blanks.
std::int32_t CountColumns(char *line);

// nullopt when the file cannot be opened; PsiError when it is no regular file.
// Never reads past the first data line.
std::optional<HeaderInfo> ScanHeader(const std::string &path);

} // namespace psiview
