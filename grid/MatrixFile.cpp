/*
 * Measures a text matrix and gives it a grid whose coordinates are its column and row indices.
 * MeasureMatrix reads the file once in blocks and counts the filled lines after the header; the
 * column count is taken from the caller, not checked against the lines. MatrixIndexGrid then turns
 * that shape into bounds.
 */
#include "grid/MatrixFile.h"

#include "grid/GridSources.h"
#include "grid/PsiError.h"
#include "grid/RegularFile.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <unistd.h>
#include <vector>

namespace psiview {

namespace {

struct FileCloser {
  void operator()(std::FILE *f) const { std::fclose(f); }
};

// The carriage return belongs here so that an empty line ending in CR LF does not count as a row.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

MatrixShape MeasureMatrix(const std::string &path, std::int32_t headerLines, std::int32_t columns) {
  const int fd = OpenRegularFile(path);
  std::unique_ptr<std::FILE, FileCloser> file(fd >= 0 ? ::fdopen(fd, "rb") : nullptr);
  if (!file) {
    if (fd >= 0)
      ::close(fd);
    throw PsiError("Nie można otworzyć pliku " + BareFileName(path) + ".");
  }
  MatrixShape shape;
  shape.Columns = columns;
  // These counters and `filled` live outside the block loop, so a line split between two blocks
  // counts once.
  std::int64_t line = 0, rows = 0;
  bool filled = false;
  std::vector<char> block(std::size_t{1} << 20);
  std::size_t got = 0;
  while ((got = std::fread(block.data(), 1, block.size(), file.get())) > 0) {
    for (std::size_t i = 0; i < got; ++i) {
      const char c = block[i];
      if (c == '\n') {
        rows += line >= headerLines && filled ? 1 : 0;
        ++line;
        filled = false;
      } else if (!IsBlank(c)) {
        filled = true;
      }
    }
  }
  rows += line >= headerLines && filled ? 1 : 0; // a last line without a line feed
  // Rows are counted in 64 bits and checked before the narrowing below.
  if (rows > std::numeric_limits<std::int32_t>::max())
    throw PsiError("Plik " + BareFileName(path) + " ma więcej wierszy, niż może mieć siatka.");
  shape.Rows = static_cast<std::int32_t>(rows);
  return shape;
}

GridParam MatrixIndexGrid(const MatrixShape &shape) {
  if (shape.Columns < 2)
    throw PsiError("Wiersz macierzy ma mniej niż dwie liczby: siatka potrzebuje co najmniej dwóch "
                   "punktów na osi x.");
  // Four columns and three rows give x 0..3 and y 0..2, so neighbours lie 1 apart. Zero rows give
  // ymax 0 instead of -1.
  GridParam grid(0.0, shape.Columns - 1.0, shape.Columns, 0.0,
                 shape.Rows > 0 ? shape.Rows - 1.0 : 0.0, shape.Rows, 0, 0, 0);
  return grid;
}

} // namespace psiview
