// Fuzzes the header scan and the column count against a plain re-statement of the
// format: lines end at LF (a CR before it is dropped), only the first 254 characters
// of a line are seen, the header is the leading run of "#" lines, the columns are
// counted on the first line after it that has any, and a column is a blank- or
// tab-separated field holding a digit or a sign, or a missing-value word.
#include "fuzz/FuzzFile.h"
#include "grid/HeaderScan.h"
#include "grid/MissingValue.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace psiview;

namespace {

std::int32_t ReferenceColumns(std::string_view line) {
  std::int32_t count = 0;
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t stop = std::min(line.find_first_of(" \t", start), line.size());
    const std::string_view field = line.substr(start, stop - start);
    bool counted = IsMissingWord(field);
    for (char c : field)
      counted = counted || (c != '\0' && std::strchr("1234567890-+", c) != nullptr);
    count += counted ? 1 : 0;
    start = stop + 1;
  }
  return count;
}

// What the scan's line buffer holds for each line of the file.
std::vector<std::string> SeenLines(std::string_view file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t lf = file.find('\n', start);
    std::string line(file.substr(start, lf == std::string_view::npos ? file.npos : lf - start));
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.size() > kScanLineLimit)
      line.resize(kScanLineLimit);
    line.resize(std::strlen(line.c_str())); // the buffer ends at a NUL byte
    lines.push_back(line);
    if (lf == std::string_view::npos)
      return lines;
    start = lf + 1;
  }
}

HeaderInfo ReferenceScan(std::string_view file) {
  HeaderInfo info;
  const std::vector<std::string> lines = SeenLines(file);
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    if (lines[i].empty() || lines[i][0] != '#')
      break;
    ++info.HeaderLineCount;
    if (info.HeaderLineCount == 2)
      info.HeaderHasGrid = lines[i].find("nx = ") != std::string::npos;
  }
  if (i == lines.size()) { // the file ends inside a header line: its fields count
    info.ColumnCount = ReferenceColumns(lines.back());
    return info;
  }
  for (; i < lines.size() && info.ColumnCount == 0; ++i)
    info.ColumnCount = ReferenceColumns(lines[i]);
  return info;
}

void CheckCountColumns(const std::uint8_t *data, std::size_t size) {
  std::vector<char> buf(data, data + size);
  buf.push_back('\0');
  const std::string_view before(buf.data()); // up to the first NUL
  const std::int32_t expected = ReferenceColumns(before);
  FUZZ_CHECK(CountColumns(buf.data()) == expected);
  // Every counted field was blanked; no digit or sign is left before the NUL.
  FUZZ_CHECK(std::strpbrk(buf.data(), "1234567890-+") == nullptr);
  FUZZ_CHECK(std::strlen(buf.data()) == before.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const FuzzFile file("scan.dat");
  CheckCountColumns(data, size);
  file.Write(data, size);
  const auto info = ScanHeader(file.Path());
  FUZZ_CHECK(info.has_value());
  const HeaderInfo want =
      ReferenceScan(std::string_view(reinterpret_cast<const char *>(data), size));
  FUZZ_CHECK(info->HeaderLineCount == want.HeaderLineCount);
  FUZZ_CHECK(info->HeaderHasGrid == want.HeaderHasGrid);
  FUZZ_CHECK(info->ColumnCount == want.ColumnCount);
  return 0;
}
