#include "grid/HeaderScan.h"

#include "grid/ColumnNames.h"
#include "grid/MissingValue.h"
#include "grid/RegularFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace psiview {

namespace {

struct FileCloser {
  void operator()(std::FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Reads one line into buf (at most kScanLineLimit characters, NUL-terminated) and
// skips the rest of a longer one. The line feed, and a carriage return just before
// it, are not part of the line. Sets atEof when the file ended instead of a line feed.
// getc_unlocked: a one-line file of many megabytes must still be skipped quickly.
void ReadLine(std::FILE *f, char (&buf)[kScanLineLimit + 1], bool &atEof) {
  std::size_t n = 0;
  int c = 0;
  while ((c = getc_unlocked(f)) != EOF && c != '\n') {
    if (n < kScanLineLimit) {
      buf[n++] = static_cast<char>(c);
      continue;
    }
    // Beyond the limit: the rest of the line is not looked at, nor is a CR in it.
    while ((c = getc_unlocked(f)) != EOF && c != '\n') {
    }
    atEof = c == EOF;
    buf[n] = '\0';
    return;
  }
  atEof = c == EOF;
  if (!atEof && n > 0 && buf[n - 1] == '\r')
    --n;
  buf[n] = '\0';
}

} // namespace

std::int32_t CountColumns(char *line) {
  std::int32_t count = 0;
  char *p = line;
  while (*p != '\0') {
    while (*p == ' ' || *p == '\t')
      ++p;
    char *field = p;
    while (*p != '\0' && *p != ' ' && *p != '\t')
      ++p;
    const std::string_view text(field, static_cast<std::size_t>(p - field));
    if (text.find_first_of("1234567890-+") != std::string_view::npos || IsMissingWord(text)) {
      ++count;
      std::memset(field, ' ', text.size());
    }
  }
  return count;
}

std::optional<HeaderInfo> ScanHeader(const std::string &path) {
  const int fd = OpenRegularFile(path);
  if (fd < 0)
    return std::nullopt;
  FilePtr file(::fdopen(fd, "rb"));
  if (!file) {
    ::close(fd);
    return std::nullopt;
  }
  HeaderInfo info;
  char line[kScanLineLimit + 1] = {};
  // As a stream reader would: a read at the very end yields an empty line (no data
  // line, no columns), while a header line that ends the file stays the last line
  // read and its fields are counted.
  bool atEof = false;
  std::string fieldsLine, lastHeaderLine;
  while (!atEof) {
    ReadLine(file.get(), line, atEof);
    if (line[0] != '#')
      break;
    ++info.HeaderLineCount;
    if (info.HeaderLineCount == 2)
      info.HeaderHasGrid = std::strstr(line, "nx = ") != nullptr;
    lastHeaderLine = line;
    if (line[1] == '!' && info.DirectiveLines.size() < kMaxDirectiveLines)
      info.DirectiveLines.push_back(lastHeaderLine);
    if (fieldsLine.empty() && IsFieldsLine(lastHeaderLine))
      fieldsLine = lastHeaderLine;
  }
  info.ColumnCount = CountColumns(line);
  // Blank lines (the usual row separators) and lines without a number before the
  // values do not say how many columns there are.
  while (info.ColumnCount == 0 && !atEof) {
    ReadLine(file.get(), line, atEof);
    info.ColumnCount = CountColumns(line);
  }
  info.ColumnNames = ColumnNamesFrom(fieldsLine, lastHeaderLine, info.ColumnCount);
  return info;
}

} // namespace psiview
