#include "grid/GridInference.h"

#include "grid/MissingValue.h"
#include "grid/NumberToken.h"
#include "grid/PsiError.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace psiview {

namespace {

// Rows longer than this are not looked for.
constexpr std::int64_t kMaxRowLength = 1 << 20;
constexpr std::streamoff kTailBytes = std::streamoff{64} * 1024;

struct Point {
  double X = 0, Y = 0;
};

bool ToNumber(const std::string &word, double &v) {
  const char *b = word.data();
  const char *e = b + word.size();
  const NumberScan scan = ScanNumber(b, e);
  return scan.Valid && scan.Next == e && ConvertDouble(b, e, v) && std::isfinite(v);
}

// The x and y of the next point, its other numbers skipped unread.
bool ReadPoint(std::istream &in, std::int32_t perPoint, Point &p) {
  std::string word;
  for (std::int32_t c = 0; c < perPoint; ++c) {
    if (!(in >> word))
      return false;
    if ((c == 0 && !ToNumber(word, p.X)) || (c == 1 && !ToNumber(word, p.Y)))
      return false;
  }
  return true;
}

// The x and y of the file's last point: the perPoint-th word from the end and the
// one after it.
std::optional<Point> LastPoint(const std::string &path, std::int32_t perPoint) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  const std::streamoff from = std::max<std::streamoff>(0, size - kTailBytes);
  in.seekg(from);
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  if (!in.read(tail.data(), static_cast<std::streamsize>(tail.size())))
    return std::nullopt;
  std::vector<std::string> words;
  std::size_t end = tail.size();
  while (words.size() < static_cast<std::size_t>(perPoint)) {
    while (end > 0 && IsStreamSpace(tail[end - 1]))
      --end;
    std::size_t start = end;
    while (start > 0 && !IsStreamSpace(tail[start - 1]))
      --start;
    if (start == end || (start == 0 && from > 0))
      return std::nullopt; // no word left, or one cut by the tail's start
    words.push_back(tail.substr(start, end - start));
    end = start;
  }
  Point p;
  double skipped = 0;
  for (const std::string &word : words)
    if (!ToNumber(word, skipped) && !IsMissingWord(word))
      return std::nullopt; // text after the data: no last point to go by
  if (!ToNumber(words[words.size() - 1], p.X) || !ToNumber(words[words.size() - 2], p.Y))
    return std::nullopt;
  return p;
}

bool Near(double a, double b, double tolerance) {
  return std::fabs(a - b) <= tolerance;
}

} // namespace

std::optional<GridParam> InferGrid(const std::string &path, std::int32_t headerLines,
                                   std::int32_t columnsPerPoint) {
  if (columnsPerPoint < 3)
    return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  for (std::int32_t i = 0; i < headerLines && in; ++i)
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  Point first, second, p;
  if (!ReadPoint(in, columnsPerPoint, first) || !ReadPoint(in, columnsPerPoint, second))
    return std::nullopt;
  const double dx = second.X - first.X;
  // Within a row a program writes the same y each time.
  if (dx == 0 || second.Y != first.Y)
    return std::nullopt; // x does not vary fastest
  // The first row: x steps by dx, y stays, until x is back at its start.
  Point last = second;
  std::int64_t nx = 2;
  for (;; ++nx) {
    if (nx > kMaxRowLength || !ReadPoint(in, columnsPerPoint, p))
      return std::nullopt;
    if (Near(p.X, first.X, std::fabs(dx) / 2))
      break;
    if (!Near(p.X, first.X + dx * static_cast<double>(nx), std::fabs(dx) / 2) || p.Y != first.Y)
      return std::nullopt;
    last = p;
  }
  const double dy = p.Y - first.Y;
  const std::optional<Point> end = LastPoint(path, columnsPerPoint);
  if (dy == 0 || !end || !Near(end->X, last.X, std::fabs(dx) / 2))
    return std::nullopt;
  const double rows = (end->Y - first.Y) / dy;
  if (!(rows >= 1 && rows < std::numeric_limits<std::int32_t>::max() - 1) ||
      !Near(rows, std::round(rows), 0.25))
    return std::nullopt;
  try {
    return GridParam(first.X, last.X, static_cast<std::int32_t>(nx), first.Y, end->Y,
                     static_cast<std::int32_t>(std::round(rows)) + 1, 0, 0, 0);
  } catch (const PsiError &) {
    return std::nullopt;
  }
}

} // namespace psiview
