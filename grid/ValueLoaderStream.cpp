// The reference value reader: the plain stream extraction that defines what the fast
// reader must produce.
#include "grid/ValueLoader.h"

#include "grid/FileLines.h"
#include "grid/LoadShape.h"
#include "grid/MissingValue.h"
#include "grid/RegularFile.h"

#include <fstream>
#include <limits>
#include <locale>
#include <string>

namespace psiview {

namespace {

std::size_t CellsNy(const CellArray *cells) {
  return cells ? static_cast<std::size_t>(cells->Ny()) : 0;
}

void SkipHeader(std::istream &in, std::int32_t headerLines) {
  for (std::int32_t i = 0; i < headerLines && in; ++i)
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

// One number into target, as `in >> target` reads it. Where the extraction fails,
// the whole word there may still be a missing-value marker: then `missing` is set and
// the read counts as a success.
template <class T> bool ReadOne(std::istream &in, T &target, bool &missing) {
  missing = false;
  in >> std::ws;
  const int c = in.peek();
  if (c == std::char_traits<char>::eof() || (c >= '0' && c <= '9') || c == '.') {
    in >> target;
    return !in.fail();
  }
  const std::streampos start = in.tellg();
  in >> target;
  if (!in.fail())
    return true;
  in.clear();
  in.seekg(start);
  std::string word;
  if (in >> word && IsMissingWord(word)) {
    missing = true;
    return true;
  }
  in.setstate(std::ios::failbit);
  return false;
}

// Reads up to `limit` numbers, each as its column decides; a value read goes into its
// cell (or nowhere when cells is null), a marker in the chosen column leaves NaN there.
// Complex cells take the value column into their real and the Im column into their
// imaginary part. A failed read stores nothing: the stream would leave +-max for a
// value beyond float, and a cell that was not read keeps its initial value. Returns
// how many numbers were read successfully; `missing` counts the points read with a
// marker in the chosen column (or either part's).
std::int64_t ReadNumbers(std::istream &in, const LoadShape &shape, std::int32_t nx,
                         CellArray *cells, std::int64_t limit, std::int64_t &missing) {
  std::int32_t col = 1;
  std::int32_t ix = 0;
  std::int32_t iy = 0;
  float value = 0.0f;
  double skipped = 0.0;
  bool marked = false; // a marker in the point's value or either part so far
  for (std::int64_t k = 0; k < limit; ++k) {
    bool marker = false;
    if (col == shape.Column || col == shape.ImColumn) {
      if (!ReadOne(in, value, marker))
        return k;
      if (marker) {
        value = kMissingValue;
        marked = true;
      }
      if (col == shape.LastColumn) { // the point is read: counted once, whole
        missing += marked;
        marked = false;
      }
      if (cells && !cells->IsComplex())
        (*cells)[ix][iy].Value = value;
      const std::size_t at = static_cast<std::size_t>(ix) * CellsNy(cells) + iy;
      if (cells && cells->IsComplex() && col == shape.Column)
        cells->Re()[at] = value;
      if (cells && cells->IsComplex() && col == shape.ImColumn)
        cells->Im()[at] = value;
    } else if (!ReadOne(in, skipped, marker)) {
      return k;
    }
    if (++col > shape.PerPoint) {
      col = 1;
      if (++ix == nx) {
        ix = 0;
        ++iy;
      }
    }
  }
  return limit;
}

std::ifstream OpenClassic(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  // Data files use the full stop, whatever the process locale.
  in.imbue(std::locale::classic());
  return in;
}

// Reads the file again up to the first number not read, and names its line.
std::int64_t StopLineOf(const std::string &path, std::int32_t headerLines, const LoadShape &shape,
                        std::int32_t nx, std::int64_t good) {
  std::ifstream in = OpenClassic(path);
  SkipHeader(in, headerLines);
  std::int64_t missing = 0;
  ReadNumbers(in, shape, nx, nullptr, good, missing);
  in >> std::ws;
  if (!in || in.peek() == std::char_traits<char>::eof())
    return LastLine(path);
  return LineAtOffset(path, static_cast<std::int64_t>(in.tellg()));
}

} // namespace

LoadReport LoadValuesStream(const std::string &path, std::int32_t headerLines, ValueColumns columns,
                            std::int32_t columnsPerPoint, std::int32_t nx, std::int32_t ny,
                            CellArray &cells, unsigned /*threads*/) {
  cells = CellArray::Allocate(nx, ny, columns.Im > 0);
  const LoadShape shape = LoadShape::Make(columns, columnsPerPoint, cells);
  LoadReport report;
  report.PointsExpected = shape.Points;
  RefuseIfNotRegular(path);
  std::ifstream in = OpenClassic(path);
  if (!in) {
    report.Opened = false;
    return report;
  }
  SkipHeader(in, headerLines);
  std::int64_t missing = 0;
  const std::int64_t good = ReadNumbers(in, shape, cells.Nx(), &cells, shape.TokensNeeded, missing);
  report.PointsRead = shape.PointsReadAfter(good);
  report.PointsMissing = missing;
  if (!report.Complete())
    report.StopLine = StopLineOf(path, headerLines, shape, cells.Nx(), good);
  return report;
}

} // namespace psiview
