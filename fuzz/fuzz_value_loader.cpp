// Differential fuzzer of the value loader: the fast multi-threaded reader and the
// stream reader it is defined by must fill the same cells bit for bit and give the
// same report. The first four bytes choose the shape (grid counts, column, numbers
// per point, header lines, threads); the rest is the data file.
#include "fuzz/FuzzFile.h"
#include "grid/PsiError.h"
#include "grid/ValueLoader.h"

#include <bit>
#include <cstdint>

using namespace psiview;

namespace {

struct Shape {
  std::int32_t Nx, Ny, Column, PerPoint, HeaderLines;
  unsigned Threads;
};

// Small grids keep each run fast; column and per-point may leave their valid range
// on purpose (0, beyond the count) since the loader clamps them.
Shape ShapeOf(const std::uint8_t *b) {
  Shape s;
  s.Nx = b[0] & 7;        // 0..7
  s.Ny = (b[0] >> 3) & 7; // 0..7
  s.Column = b[1] & 7;    // 0..7
  s.PerPoint = (b[1] >> 3) & 7;
  s.HeaderLines = b[2] & 3;
  s.Threads = 1 + (b[3] & 7); // explicit counts split even tiny files
  return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const FuzzFile file("values.dat");
  if (size < 4)
    return 0;
  const Shape s = ShapeOf(data);
  file.Write(data + 4, size - 4);
  CellArray fast, stream;
  const LoadReport a =
      LoadValues(file.Path(), s.HeaderLines, s.Column, s.PerPoint, s.Nx, s.Ny, fast, s.Threads);
  const LoadReport b =
      LoadValuesStream(file.Path(), s.HeaderLines, s.Column, s.PerPoint, s.Nx, s.Ny, stream);
  FUZZ_CHECK(a.Opened && b.Opened);
  FUZZ_CHECK(a.PointsExpected == b.PointsExpected);
  FUZZ_CHECK(a.PointsRead == b.PointsRead);
  FUZZ_CHECK(a.StopLine == b.StopLine);
  FUZZ_CHECK(a.PointsMissing == b.PointsMissing);
  FUZZ_CHECK(a.PointsRead >= 0 && a.PointsRead <= a.PointsExpected);
  FUZZ_CHECK(a.PointsMissing >= 0 && a.PointsMissing <= a.PointsRead);
  FUZZ_CHECK(fast.IsAllocated() && stream.IsAllocated());
  FUZZ_CHECK(fast.Nx() == stream.Nx() && fast.Ny() == stream.Ny());
  FUZZ_CHECK(fast.Size() == static_cast<std::size_t>(a.PointsExpected));
  for (std::size_t i = 0; i < fast.Size(); ++i) {
    // Bit for bit: the same NaN, the same sign of zero.
    FUZZ_CHECK(std::bit_cast<std::uint32_t>(fast.Data()[i].Value) ==
               std::bit_cast<std::uint32_t>(stream.Data()[i].Value));
    const ColorRGB &c = fast.Data()[i].Color;
    FUZZ_CHECK(c.R == 0 && c.G == 0 && c.B == 0); // loading leaves the colour black
  }
  (void)LoadMessage(file.Path(), a);
  return 0;
}
