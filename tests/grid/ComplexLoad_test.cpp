// Two columns read as one complex value in the same pass: the fast reader against the
// stream reader, bit for bit, for every pair of columns, thread count and odd file;
// thinned complex reads; the parts against two plain reads of their columns.
#include "grid/ValueLoader.h"

#include "GridTestFiles.h"

#include "grid/CellPlacement.h"
#include "grid/LoadShape.h"
#include "grid/MemoryBudget.h"
#include "grid/PsiError.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace psiview;

namespace {

std::vector<std::uint32_t> FloatBits(const float *v, std::size_t n) {
  std::vector<std::uint32_t> bits(n);
  for (std::size_t i = 0; i < n; ++i)
    bits[i] = std::bit_cast<std::uint32_t>(v[i]);
  return bits;
}

std::vector<std::uint32_t> ValueBits(const CellArray &cells) {
  std::vector<std::uint32_t> bits(cells.Size());
  for (std::size_t i = 0; i < cells.Size(); ++i)
    bits[i] = std::bit_cast<std::uint32_t>(cells.Data()[i].Value);
  return bits;
}

struct Shape {
  std::int32_t header, re, im, perPoint, nx, ny;
};

void ExpectSameAsStream(const std::string &path, const Shape &s, unsigned threads) {
  CellArray expected;
  CellArray actual;
  const ValueColumns columns(s.re, s.im);
  const LoadReport want =
      LoadValuesStream(path, s.header, columns, s.perPoint, s.nx, s.ny, expected);
  const LoadReport got =
      LoadValues(path, s.header, columns, s.perPoint, s.nx, s.ny, actual, threads);
  const std::string where = path + " re " + std::to_string(s.re) + " im " + std::to_string(s.im) +
                            " threads " + std::to_string(threads);
  ASSERT_TRUE(actual.IsComplex()) << where;
  ASSERT_TRUE(expected.IsComplex()) << where;
  EXPECT_EQ(got.PointsExpected, want.PointsExpected) << where;
  EXPECT_EQ(got.PointsRead, want.PointsRead) << where;
  EXPECT_EQ(got.PointsMissing, want.PointsMissing) << where;
  EXPECT_EQ(got.StopLine, want.StopLine) << where;
  EXPECT_EQ(FloatBits(actual.Re(), actual.Size()), FloatBits(expected.Re(), expected.Size()))
      << where;
  EXPECT_EQ(FloatBits(actual.Im(), actual.Size()), FloatBits(expected.Im(), expected.Size()))
      << where;
  EXPECT_EQ(ValueBits(actual), ValueBits(expected)) << where;
}

// The pairs of columns that differ in how the parts lie in a point: the first and the
// last (far apart, either way round), neighbours either way round, one column twice.
std::vector<std::pair<std::int32_t, std::int32_t>> ColumnPairs(std::int32_t perPoint) {
  const std::int32_t last = perPoint, before = std::max(perPoint - 1, 1);
  return {{1, last}, {last, 1}, {before, last}, {last, before}, {before, before}};
}

struct ShapedCase {
  const char *name;
  const char *file; // under tests/data/grid
  std::int32_t header, perPoint, nx, ny;
};

class ComplexShapedFiles : public ::testing::TestWithParam<ShapedCase> {};

// The column pairs (the same one twice, the imaginary part before the real one) at 1,
// 2, 7 and 15 threads.
TEST_P(ComplexShapedFiles, OnePassReaderMatchesStream) {
  const ShapedCase &c = GetParam();
  const std::string path = GridData(c.file);
  for (const auto &[re, im] : ColumnPairs(c.perPoint))
    for (unsigned threads : {1u, 2u, 7u, 15u})
      ExpectSameAsStream(path, {c.header, re, im, c.perPoint, c.nx, c.ny}, threads);
}

// Every other point of each row and column: both parts as the stream reader's at
// those points, its stop line and the lattice's share of its count.
TEST_P(ComplexShapedFiles, ThinnedReadMatchesStreamAtTheLattice) {
  const ShapedCase &c = GetParam();
  const std::string path = GridData(c.file);
  const std::int32_t tx = (c.nx + 1) / 2, ty = (c.ny + 1) / 2;
  for (const auto &[re, im] : ColumnPairs(c.perPoint)) {
    CellArray full;
    const LoadReport want =
        LoadValuesStream(path, c.header, {re, im}, c.perPoint, c.nx, c.ny, full);
    for (unsigned threads : {1u, 2u, 7u, 15u}) {
      CellArray thin = CellArray::Allocate(tx, ty, true);
      const LoadReport got = LoadValuesThinned(ChunkFile(path), c.header, {re, im}, c.perPoint,
                                               c.nx, 2, thin, threads);
      const std::string where = std::string(c.name) + " re " + std::to_string(re) + " im " +
                                std::to_string(im) + " threads " + std::to_string(threads);
      const LoadShape shape = LoadShape::Make({re, im}, c.perPoint, thin, c.nx, 2);
      EXPECT_EQ(got.PointsRead, shape.CellsAmong(want.PointsRead)) << where;
      EXPECT_EQ(got.StopLine, want.StopLine) << where;
      std::int64_t missing = 0;
      for (std::int32_t iy = 0; iy < ty; ++iy)
        for (std::int32_t ix = 0; ix < tx; ++ix) {
          const std::size_t from = std::size_t{2} * ix * full.Ny() + std::size_t{2} * iy;
          const std::size_t to = static_cast<std::size_t>(ix) * ty + iy;
          const float wantRe = full.Re()[from], wantIm = full.Im()[from];
          missing += std::isnan(wantRe) || std::isnan(wantIm);
          EXPECT_EQ(std::bit_cast<std::uint32_t>(thin.Re()[to]),
                    std::bit_cast<std::uint32_t>(wantRe))
              << where << " re cell " << ix << "," << iy;
          EXPECT_EQ(std::bit_cast<std::uint32_t>(thin.Im()[to]),
                    std::bit_cast<std::uint32_t>(wantIm))
              << where << " im cell " << ix << "," << iy;
        }
      EXPECT_EQ(got.PointsMissing, missing) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComplexShapedFiles,
    ::testing::Values(ShapedCase{"FiveColumns", "psi-five-columns.dat", 3, 5, 12, 10},
                      ShapedCase{"BadTokenMidFile", "psi-bad-token.dat", 2, 3, 10, 8},
                      ShapedCase{"BeyondRange", "psi-beyond-range.dat", 2, 3, 10, 8},
                      ShapedCase{"Truncated", "psi-truncated.dat", 2, 3, 10, 8},
                      ShapedCase{"LinesWithoutWholePoints", "psi-wrapped.dat", 2, 3, 9, 7}),
    [](const auto &info) { return std::string(info.param.name); });

struct OddCase {
  const char *name;
  std::string content;
  std::int32_t re, im, perPoint, nx, ny;
  std::int64_t pointsRead, pointsMissing; // as a person counts them
};

class ComplexOddFiles : public ::testing::TestWithParam<OddCase> {};

TEST_P(ComplexOddFiles, CountsAsExpectedAndMatchesStream) {
  const OddCase &c = GetParam();
  TempFolder dir;
  const std::string path = dir.Write("odd.dat", "# x y re im\n" + c.content);
  for (unsigned threads : {0u, 1u, 2u, 3u, 7u})
    ExpectSameAsStream(path, {1, c.re, c.im, c.perPoint, c.nx, c.ny}, threads);
  CellArray cells;
  const LoadReport r = LoadValues(path, 1, {c.re, c.im}, c.perPoint, c.nx, c.ny, cells, 1);
  EXPECT_EQ(r.PointsRead, c.pointsRead);
  EXPECT_EQ(r.PointsMissing, c.pointsMissing);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComplexOddFiles,
    ::testing::Values(OddCase{"Clean", "0 0 1 2\n1 0 3 4\n", 3, 4, 4, 2, 1, 2, 0},
                      // A marker in one part or in both is one point without a value.
                      OddCase{"MarkerInOnePart", "0 0 nan 2\n1 0 3 -inf\n2 0 nan NaN\n", 3, 4, 4, 3,
                              1, 3, 3},
                      // Beyond float in the imaginary part ends the reading there, as in the value.
                      OddCase{"ImBeyondFloat", "0 0 1 2\n1 0 3 1e39\n", 3, 4, 4, 2, 1, 1, 0},
                      // Beyond float in a skipped column is a number like any other.
                      OddCase{"SkippedBeyondFloat", "1e39 0 1 2\n1 0 3 4\n", 3, 4, 4, 2, 1, 2, 0},
                      // The file ends between the parts of its last point: the point is not read.
                      OddCase{"EndsBetweenParts", "0 0 1 2\n1 0 3", 3, 4, 4, 2, 1, 1, 0},
                      // The imaginary part before the real one.
                      OddCase{"ImFirst", "0 0 1 2\n1 0 3 x\n", 4, 3, 4, 2, 1, 1, 0},
                      OddCase{"SplitAcrossLines", "0\n0 1\n2 1 0\n3\n\n4\n", 3, 4, 4, 2, 1, 2, 0},
                      // A marker in the first part of a point whose second is never read: that
                      // point is not read, so not counted as one without a value.
                      OddCase{"MarkerThenEnd", "0 0 1 2\n1 0 nan", 3, 4, 4, 2, 1, 1, 0},
                      OddCase{"MarkerThenText", "0 0 1 2\n1 0 nan x\n", 3, 4, 4, 2, 1, 1, 0},
                      OddCase{"TextInImaginary", "0 0 1 2i\n1 0 3 4\n", 3, 4, 4, 2, 1, 1, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Random files of ordinary and odd tokens; small files with many chunks put chunk
// edges everywhere, between and inside the parts of a point.
std::string RandomFile(std::mt19937 &rng, std::size_t tokens, double oddRate, double missingRate) {
  static const char *const kOdd[] = {"1e",   "nan",   "+.5", "-0",     "1.5abc",
                                     "1e39", "1e999", "x",   "-1e-60", "1.e7"};
  static const char *const kSpace[] = {" ", " ", "\t", "\n", "\r\n", "  \n \t"};
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> pickOdd(0, std::size(kOdd) - 1);
  std::uniform_int_distribution<int> pickSpace(0, std::size(kSpace) - 1);
  std::uniform_int_distribution<int> exponent(-40, 40);
  std::string out = "# random\n";
  char buf[64];
  for (std::size_t i = 0; i < tokens; ++i) {
    const double pick = unit(rng);
    if (pick < oddRate) {
      out += kOdd[pickOdd(rng)];
    } else if (pick < oddRate + missingRate) {
      out += "-nan";
    } else {
      std::snprintf(buf, sizeof buf, "%.*g", 1 + static_cast<int>(unit(rng) * 17),
                    (unit(rng) - 0.5) * std::pow(10.0, exponent(rng)));
      out += buf;
    }
    out += kSpace[pickSpace(rng)];
  }
  return out;
}

TEST(ComplexDifferential, RandomSmallFilesManyChunks) {
  std::mt19937 rng(31);
  TempFolder dir;
  for (int round = 0; round < 40; ++round) {
    const std::int32_t perPoint = 2 + round % 4;
    std::string name = std::to_string(round);
    name += ".dat";
    const std::string path = dir.Write(name, RandomFile(rng, 300, 0.004, 0.05));
    for (const auto &[re, im] : ColumnPairs(perPoint))
      for (unsigned threads : {1u, 2u, 5u, 13u})
        ExpectSameAsStream(path, {1, re, im, perPoint, 9, 300 / perPoint / 9 + 1}, threads);
  }
}

// A few megabytes through the multi-threaded path: clean, a float overflow in the
// imaginary part late in the file, and markers in every chunk.
TEST(ComplexDifferential, LargeFileAllThreadCounts) {
  std::mt19937 rng(8);
  TempFolder dir;
  const std::string clean = RandomFile(rng, 400000, 0.0, 0.0);
  std::string overflow = clean;
  overflow.insert(overflow.size() * 4 / 5, " 1e39 ");
  const std::string holes = RandomFile(rng, 400000, 0.0, 0.02);
  for (const auto &[name, content] :
       {std::pair{"clean", clean}, std::pair{"overflow", overflow}, std::pair{"holes", holes}}) {
    const std::string path = dir.Write(std::string(name) + ".dat", content);
    for (unsigned threads : {0u, 2u, 3u, 8u, 15u}) {
      ExpectSameAsStream(path, {1, 4, 5, 5, 283, 282}, threads);
      ExpectSameAsStream(path, {1, 5, 3, 5, 283, 282}, threads);
    }
  }
}

// Points of very uneven length, the short half first or last: the chunks of the
// short half outgrow the room kept for their values of both parts (not so far that
// they are read again), and those values must come out as the stream reader's.
TEST(ComplexDifferential, UnevenPointsOutgrowTheirRoom) {
  TempFolder dir;
  for (const bool shortFirst : {true, false}) {
    std::string text = "# uneven\n";
    char line[160];
    for (int k = 0; k < 50000; ++k) {
      if ((k < 25000) == shortFirst)
        std::snprintf(line, sizeof line, "%d %d %d %d\n", k % 10, (k / 10) % 10, (k * 3) % 10,
                      (k * 7) % 10);
      else
        std::snprintf(line, sizeof line, "%.17e   %.17e   %.17e   %.17e\n", 0.1 * k, -0.2 * k,
                      std::cos(0.01 * k), std::sin(0.01 * k) * 1e-5);
      text += line;
    }
    const std::string path = dir.Write(shortFirst ? "short-first.dat" : "long-first.dat", text);
    for (unsigned threads : {2u, 3u, 4u, 8u}) {
      ExpectSameAsStream(path, {1, 3, 4, 4, 250, 200}, threads);
      ExpectSameAsStream(path, {1, 4, 1, 4, 250, 200}, threads);
    }
  }
}

// A complete complex read holds in its parts exactly what two plain reads of the
// columns give, and leaves the cells' values for the quantity shown.
TEST(ComplexLoad, PartsAreThePlainReadsOfTheirColumns) {
  const std::string path = GridData("psi-five-columns.dat");
  CellArray re, im, both;
  ASSERT_TRUE(LoadValues(path, 3, 3, 5, 12, 10, re, 4).Complete());
  ASSERT_TRUE(LoadValues(path, 3, 4, 5, 12, 10, im, 4).Complete());
  const LoadReport r = LoadValues(path, 3, {3, 4}, 5, 12, 10, both, 4);
  ASSERT_TRUE(r.Complete());
  EXPECT_FALSE(re.IsComplex());
  ASSERT_TRUE(both.IsComplex());
  EXPECT_EQ(FloatBits(both.Re(), both.Size()), ValueBits(re));
  EXPECT_EQ(FloatBits(both.Im(), both.Size()), ValueBits(im));
  for (std::size_t i = 0; i < both.Size(); ++i)
    ASSERT_EQ(both.Data()[i].Value, 0.0f) << i;
}

// The parts cost two floats a point beside the cell (value and colour): at most
// twice a real grid's memory, and a block beyond the budget is refused as before.
TEST(ComplexLoad, ComplexCellsAtMostTwiceTheMemoryAndRefusedBeyondTheBudget) {
  static_assert(2 * sizeof(float) <= sizeof(GridCell));
  const CellArray cells = CellArray::Allocate(3, 4, true);
  ASSERT_TRUE(cells.IsComplex());
  EXPECT_EQ(cells.Im(), cells.Re() + cells.Size());
  for (std::size_t i = 0; i < 2 * cells.Size(); ++i)
    EXPECT_EQ(cells.Re()[i], 0.0f);
  EXPECT_EQ(CellArray::Allocate(3, 4).Re(), nullptr);
  const std::size_t count = LargeBlockBudget() / (sizeof(GridCell) + 2 * sizeof(float)) + 2;
  const std::size_t ny = count / 2 + 1;
  if (ny > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    GTEST_SKIP() << "the budget exceeds what two rows of 32-bit counts can ask for";
  EXPECT_THROW(CellArray::Allocate(2, static_cast<std::int32_t>(ny), true), PsiError);
}

// A y-fastest file's complex cells turned to the grid take their parts along; unread
// cells lose both parts.
TEST(ComplexLoad, PlacementTurnsAndMarksBothParts) {
  CellArray fileOrder = CellArray::Allocate(2, 3, true);
  for (int i = 0; i < 6; ++i) {
    fileOrder.Re()[i] = static_cast<float>(i);
    fileOrder.Im()[i] = static_cast<float>(10 + i);
  }
  const CellArray turned = TransposedCells(fileOrder);
  ASSERT_TRUE(turned.IsComplex());
  for (int ix = 0; ix < 3; ++ix)
    for (int iy = 0; iy < 2; ++iy) {
      EXPECT_EQ(turned.Re()[ix * 2 + iy], fileOrder.Re()[iy * 3 + ix]);
      EXPECT_EQ(turned.Im()[ix * 2 + iy], fileOrder.Im()[iy * 3 + ix]);
    }
  MarkUnreadMissing(fileOrder, 5); // the last point in file order: cell [1][2]
  EXPECT_TRUE(std::isnan(fileOrder.Re()[1 * 3 + 2]));
  EXPECT_TRUE(std::isnan(fileOrder.Im()[1 * 3 + 2]));
  EXPECT_EQ(fileOrder.Re()[1 * 3 + 1], 4.0f);
}

} // namespace
