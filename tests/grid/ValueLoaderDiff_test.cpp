// The fast reader against the stream reader it must match, bit for bit.
#include "grid/ValueLoader.h"

#include "GridTestFiles.h"

#include "grid/CoordinateSample.h"
#include "grid/LoadShape.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace psiview;

namespace {

std::vector<std::uint32_t> Bits(const CellArray &cells) {
  std::vector<std::uint32_t> bits(cells.Size());
  for (std::size_t i = 0; i < cells.Size(); ++i)
    std::memcpy(&bits[i], &cells.Data()[i].Value, sizeof(float));
  return bits;
}

struct Shape {
  std::int32_t header, column, perPoint, nx, ny;
};

void ExpectSameAsStream(const std::string &path, const Shape &s, unsigned threads) {
  CellArray expected;
  CellArray actual;
  const LoadReport want =
      LoadValuesStream(path, s.header, s.column, s.perPoint, s.nx, s.ny, expected);
  const LoadReport got =
      LoadValues(path, s.header, s.column, s.perPoint, s.nx, s.ny, actual, threads);
  const std::string where =
      path + " column " + std::to_string(s.column) + " threads " + std::to_string(threads);
  EXPECT_EQ(got.PointsExpected, want.PointsExpected) << where;
  EXPECT_EQ(got.PointsRead, want.PointsRead) << where;
  EXPECT_EQ(got.PointsMissing, want.PointsMissing) << where;
  EXPECT_EQ(got.StopLine, want.StopLine) << where;
  EXPECT_EQ(got.Opened, want.Opened) << where;
  EXPECT_EQ(Bits(actual), Bits(expected)) << where;
}

// A file shaped as simulation programs write them, and its grid.
struct ShapedCase {
  const char *name;
  const char *file; // under tests/data/grid
  std::int32_t header, perPoint, nx, ny;
};

struct Word {
  std::string Text;
  std::int64_t Offset;
};

// The blank-separated words of the file behind its header lines, with their offsets.
std::vector<Word> WordsOf(const std::string &path, std::int32_t header) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  for (std::int32_t i = 0; i < header; ++i)
    at = text.find('\n', at) + 1;
  std::vector<Word> words;
  while ((at = text.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
    const std::size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
    words.push_back({text.substr(at, end - at), static_cast<std::int64_t>(at)});
    at = end;
  }
  return words;
}

bool IsMarker(const std::string &w) {
  std::string s = w;
  if (!s.empty() && (s[0] == '+' || s[0] == '-'))
    s.erase(0, 1);
  for (char &ch : s)
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s == "nan" || s == "inf" || s == "infinity";
}

// What the sample must hold, worked out from the words (in these files every word is
// one number or the text that stops the reading): x and y of each sampled point that
// the reading reached, for the points whose value was read.
std::vector<CoordinateSample::Reading> ExpectedSample(const std::vector<Word> &words,
                                                      const CoordinateSample &sample,
                                                      std::int32_t column, std::int32_t perPoint,
                                                      std::int64_t pointsRead) {
  const std::int64_t needed =
      std::int64_t{sample.Nx()} * sample.Ny() * perPoint - (perPoint - column);
  std::int64_t good = 0;
  std::vector<double> numbers;
  for (; good < std::min<std::int64_t>(needed, words.size()); ++good) {
    const std::string &w = words[good].Text;
    if (IsMarker(w)) {
      numbers.push_back(std::nan(""));
      continue;
    }
    char *end = nullptr;
    const bool value = good % perPoint == column - 1;
    const double d = value ? std::strtof(w.c_str(), &end) : std::strtod(w.c_str(), &end);
    if (end != w.c_str() + w.size() || std::isinf(d))
      break;
    numbers.push_back(std::strtod(w.c_str(), nullptr));
  }
  std::vector<CoordinateSample::Reading> readings(sample.Points().size());
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const std::int64_t x = sample.Points()[i] * perPoint;
    if (sample.Points()[i] >= pointsRead)
      continue;
    if (x < good) {
      readings[i].X = numbers[x];
      readings[i].Offset = words[x].Offset;
    }
    if (x + 1 < good)
      readings[i].Y = numbers[x + 1];
  }
  return readings;
}

bool SameDouble(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

class ShapedFiles : public ::testing::TestWithParam<ShapedCase> {};

// Every column at 1, 2, 7 and 15 threads (chunks of a few lines each): the values,
// counts and stop line of the stream reader, and the sampled coordinates.
TEST_P(ShapedFiles, OnePassReaderMatchesStream) {
  const ShapedCase &c = GetParam();
  const std::string path = GridData(c.file);
  const std::vector<Word> words = WordsOf(path, c.header);
  for (std::int32_t column = 1; column <= c.perPoint; ++column)
    for (unsigned threads : {1u, 2u, 7u, 15u}) {
      ExpectSameAsStream(path, {c.header, column, c.perPoint, c.nx, c.ny}, threads);
      CoordinateSample sample = CoordinateSample::For(c.nx, c.ny);
      CellArray cells = CellArray::Allocate(c.nx, c.ny);
      const LoadReport r =
          LoadValuesFrom(ChunkFile(path), c.header, column, c.perPoint, cells, threads, &sample);
      const auto expected = ExpectedSample(words, sample, column, c.perPoint, r.PointsRead);
      for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto &got = sample.Readings[i];
        const std::string where = std::string(c.name) + " column " + std::to_string(column) +
                                  " threads " + std::to_string(threads) + " point " +
                                  std::to_string(sample.Points()[i]);
        EXPECT_TRUE(SameDouble(got.X, expected[i].X)) << where << ": " << got.X;
        EXPECT_TRUE(SameDouble(got.Y, expected[i].Y)) << where << ": " << got.Y;
        EXPECT_EQ(got.Offset, expected[i].Offset) << where;
      }
    }
}

// Every other point of each row and column read straight from the file: the stream
// reader's values at those points, its stop line, the lattice's share of its count.
TEST_P(ShapedFiles, ThinnedReadMatchesStreamAtTheLattice) {
  const ShapedCase &c = GetParam();
  const std::string path = GridData(c.file);
  const std::int32_t tx = (c.nx + 1) / 2, ty = (c.ny + 1) / 2;
  for (std::int32_t column = 1; column <= c.perPoint; ++column) {
    CellArray full;
    const LoadReport want = LoadValuesStream(path, c.header, column, c.perPoint, c.nx, c.ny, full);
    for (unsigned threads : {1u, 2u, 7u, 15u}) {
      CellArray thin = CellArray::Allocate(tx, ty);
      const LoadReport got =
          LoadValuesThinned(ChunkFile(path), c.header, column, c.perPoint, c.nx, 2, thin, threads);
      const std::string where = std::string(c.name) + " column " + std::to_string(column) +
                                " threads " + std::to_string(threads);
      const LoadShape shape = LoadShape::Make(column, c.perPoint, thin, c.nx, 2);
      EXPECT_EQ(got.PointsRead, shape.CellsAmong(want.PointsRead)) << where;
      EXPECT_EQ(got.StopLine, want.StopLine) << where;
      std::int64_t missing = 0;
      for (std::int32_t iy = 0; iy < ty; ++iy)
        for (std::int32_t ix = 0; ix < tx; ++ix) {
          const float expected = full[2 * ix][std::ptrdiff_t{2} * iy].Value;
          missing += std::isnan(expected);
          EXPECT_EQ(std::bit_cast<std::uint32_t>(thin[ix][iy].Value),
                    std::bit_cast<std::uint32_t>(expected))
              << where << " cell " << ix << "," << iy;
        }
      EXPECT_EQ(got.PointsMissing, missing) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShapedFiles,
    ::testing::Values(
        // #! header, blank lines between rows, nan/inf, values that lie at or just
        // beyond a float midpoint, five columns.
        ShapedCase{"FiveColumns", "psi-five-columns.dat", 3, 5, 12, 10},
        // A field a Fortran program could not fit (********) mid-file.
        ShapedCase{"BadTokenMidFile", "psi-bad-token.dat", 2, 3, 10, 8},
        // 1e39 in x (a double, no float), 3.5e38 in Psi, 1e400 in y (no double).
        ShapedCase{"BeyondRange", "psi-beyond-range.dat", 2, 3, 10, 8},
        ShapedCase{"FloatMidpoints", "psi-midpoints.dat", 2, 3, 6, 5},
        // Cut inside a line, as a file still being written.
        ShapedCase{"Truncated", "psi-truncated.dat", 2, 3, 10, 8},
        // Five numbers to a line for points of three: chunks start inside points.
        ShapedCase{"LinesWithoutWholePoints", "psi-wrapped.dat", 2, 3, 9, 7}),
    [](const auto &info) { return std::string(info.param.name); });

// Decimals of at most 16 digits whose nearest double lies exactly halfway between two
// floats although they do not (the float is then not the double's rounding), and
// decimals that are such a midpoint: as value and as skipped column, one point a line.
TEST(FastReaderDifferential, FloatMidpointsAndTheirNeighbours) {
  static const char *const kTokens[] = {"0.3165826350450516",
                                        "61.51003456115723",
                                        "4.431724786758423",
                                        "0.00006823233343311586",
                                        "0.008488027844578028",
                                        "2.806011464415508e+20",
                                        "3.822167260716981E+33",
                                        "1.000000059604644775390625",
                                        "1.00000005960464477539062500000000000001",
                                        "16777217",
                                        "16777217.0000000001"};
  std::string text = "#! midpoints\n";
  for (const char *t : kTokens)
    for (const char *sign : {"", "-", "+"})
      text += std::string("1 ") + sign + t + "\n\n";
  TempFolder dir;
  const std::string path = dir.Write("mid.dat", text);
  const std::int32_t points = static_cast<std::int32_t>(std::size(kTokens)) * 3;
  for (unsigned threads : {1u, 2u, 7u, 15u}) {
    ExpectSameAsStream(path, {1, 2, 2, points, 1}, threads);
    ExpectSameAsStream(path, {1, 1, 2, points, 1}, threads);
  }
}

struct OddCase {
  const char *name;
  std::string content;
  std::int32_t perPoint, nx, ny;
};

class OddTokens : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddTokens, FastReaderMatchesStream) {
  const OddCase &c = GetParam();
  TempFolder dir;
  const std::string path = dir.Write("odd.dat", "# header\n# second\n" + c.content);
  for (std::int32_t column = 1; column <= c.perPoint; ++column)
    for (unsigned threads : {0u, 1u, 2u, 3u, 7u})
      ExpectSameAsStream(path, {2, column, c.perPoint, c.nx, c.ny}, threads);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OddTokens,
    ::testing::Values(
        OddCase{"Plus", "+1.5 2 3\n+.5 -.5 +0\n", 3, 2, 1},
        OddCase{"LoneExponent", "1 2 3\n4 1e 6\n", 3, 2, 1},
        OddCase{"ExponentSignOnly", "1 2 3\n4 1e+ 6\n", 3, 2, 1},
        OddCase{"Point", ".5 5. 1.e3\n. 2 3\n", 3, 2, 1},
        OddCase{"NegativeZero", "-0 -0.0 -0e5\n0 -0 0\n", 3, 2, 1},
        OddCase{"NumberThenText", "1 2 1.5abc\n4 5 6\n", 3, 2, 1},
        OddCase{"SignInside", "1 2 1.5-2 3 4 5\n", 3, 2, 1},
        OddCase{"DoubleSign", "1 2 --3\n4 5 6\n", 3, 2, 1},
        OddCase{"TwoPoints", "1.2.3 4 5\n6 7 8\n", 3, 2, 1},
        OddCase{"TwoExponents", "1e5e3 4 5\n6 7 8\n", 3, 2, 1},
        OddCase{"Nan", "1 2 3\nnan 5 6\n", 3, 2, 1}, OddCase{"Inf", "1 2 inf\n4 5 6\n", 3, 2, 1},
        OddCase{"Tabs", "1\t2\t3\n\t4\t\t5\t6\t\n", 3, 2, 1},
        OddCase{"VerticalTabFormFeed", "1\v2\f3\r4 5 6\n", 3, 2, 1},
        OddCase{"CrLf", "1 2 3\r\n4 5 6\r\n", 3, 2, 1},
        OddCase{"SplitAcrossLines", "1\n2\n3 4\n5\n\n\n6\n", 3, 2, 1},
        OddCase{"HugeExponents", "1e39 1e-46 1e300\n-1e39 1e999 1e-999\n", 3, 2, 1},
        OddCase{"FloatEdge", "3.4028235e38 3.40282357e38 1.17549435e-38 1e-45 7e-46 1.4e-45\n", 1,
                6, 1},
        OddCase{"LongMantissa",
                "0.1000000000000000055511151231257827021181583404541015625 "
                "123456789012345678901234567890 0.000000000000000000000000000000001\n",
                1, 3, 1},
        OddCase{"LeadingZeros", "0000012 -000.5 00e0\n", 1, 3, 1},
        OddCase{"EndsMidNumber", "1 2 3\n4 5 6.5e", 3, 2, 1},
        OddCase{"EndsInsideMantissa", "1 2 3\n4 5 6.", 3, 2, 1},
        OddCase{"TooShort", "1 2 3\n4 5\n", 3, 2, 1}, OddCase{"OnlyBlanks", "   \n\t\n", 3, 2, 1},
        OddCase{"Empty", "", 1, 1, 1}, OddCase{"HexAndWords", "0x10 2 3\n", 3, 1, 1},
        OddCase{"NonAscii", "1 2 3\n4 \xc2\xb5 6\n", 3, 2, 1},
        OddCase{"NulByte", std::string("1 2 3\n4 \0 6\n", 12), 3, 2, 1},
        OddCase{"MoreThanNeeded", "1 2 3 4 5 6 7 8 9 x\n", 3, 2, 1},
        // Missing-value markers: whole words in any case, signed or not; anything
        // longer or shorter is text that ends the reading.
        OddCase{"MissingWords", "1 2 nan\n3 4 -inf\n5 6 +Infinity\n7 NaN INF\n", 3, 2, 2},
        OddCase{"MissingEverywhere", "nan inf nan\ninf nan -NAN\n", 3, 2, 1},
        OddCase{"MissingAfterNumber", "1 2 1.5nan\n4 5 6\n", 3, 2, 1},
        OddCase{"MissingThenText", "1 2 nanx\n4 5 6\n", 3, 2, 1},
        OddCase{"MissingPrefixOnly", "1 2 infinit\n4 5 6\n", 3, 2, 1},
        OddCase{"MissingCut", "1 2 na\n4 5 6\n", 3, 2, 1},
        OddCase{"MissingDoubleSign", "1 2 --inf\n4 5 6\n", 3, 2, 1},
        OddCase{"MissingSignAlone", "1 2 - inf\n4 5 6\n", 3, 2, 1},
        OddCase{"MissingAtEnd", "1 2 3\n4 5 inf", 3, 2, 1},
        OddCase{"MissingAtEndAfterSign", "1 2 3\n4 5 -", 3, 2, 1},
        OddCase{"MissingTabsCrLf", "1\t2\tnan\r\n\r\n4\t5\tinf\r\n", 3, 2, 1},
        OddCase{"MissingThenOverflow", "1 2 nan\n4 5 1e39\n", 3, 2, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// Random files from a vocabulary of ordinary and odd tokens and separators; small
// files with many chunks put chunk edges everywhere.
std::string RandomFile(std::mt19937 &rng, std::size_t tokens, double oddRate,
                       double missingRate = 0.0) {
  static const char *const kOdd[] = {"1e",    "nan", "+.5",   "-0",     "1.5abc", "1e39",
                                     "1.5-2", ".",   "1e999", "-1e-60", "x",      "1.e7"};
  static const char *const kMissing[] = {"nan", "-nan", "inf", "-inf", "+Infinity", "NaN", "INF"};
  static const char *const kSpace[] = {" ", " ", "\t", "\n", "\r\n", "  \n \t"};
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> pickOdd(0, std::size(kOdd) - 1);
  std::uniform_int_distribution<int> pickMissing(0, std::size(kMissing) - 1);
  std::uniform_int_distribution<int> pickSpace(0, std::size(kSpace) - 1);
  std::uniform_int_distribution<int> exponent(-40, 40);
  std::string out = "# random\n";
  char buf[64];
  for (std::size_t i = 0; i < tokens; ++i) {
    const double pick = unit(rng);
    if (pick < oddRate) {
      out += kOdd[pickOdd(rng)];
    } else if (pick < oddRate + missingRate) {
      out += kMissing[pickMissing(rng)];
    } else {
      std::snprintf(buf, sizeof buf, "%.*g", 1 + static_cast<int>(unit(rng) * 17),
                    (unit(rng) - 0.5) * std::pow(10.0, exponent(rng)));
      out += buf;
    }
    out += kSpace[pickSpace(rng)];
  }
  return out;
}

TEST(FastReaderDifferential, RandomSmallFilesManyChunks) {
  std::mt19937 rng(20240611);
  TempFolder dir;
  for (int round = 0; round < 60; ++round) {
    const std::int32_t perPoint = 1 + round % 4;
    // Built in steps: GCC 12 warns falsely (-Wrestrict) on "r" + std::to_string(...).
    std::string name = std::to_string(round);
    name += ".dat";
    const std::string path = dir.Write(name, RandomFile(rng, 300, 0.004, 0.05));
    for (std::int32_t column = 1; column <= perPoint; ++column)
      for (unsigned threads : {1u, 2u, 5u, 13u})
        ExpectSameAsStream(path, {1, column, perPoint, 9, 300 / perPoint / 9 + 1}, threads);
  }
}

// A file of a few megabytes through the multi-threaded path with several thread
// counts: clean, with a float overflow late in the file, with a word in it, and with
// missing-value markers spread over every chunk.
TEST(FastReaderDifferential, LargeFileAllThreadCounts) {
  std::mt19937 rng(7);
  TempFolder dir;
  const std::string clean = RandomFile(rng, 300000, 0.0);
  ASSERT_GT(clean.size(), std::size_t{2} << 20);
  std::string overflow = clean;
  overflow.insert(overflow.size() * 4 / 5, " 1e39 ");
  std::string word = clean;
  word.insert(word.size() / 3, " word ");
  const std::string holes = RandomFile(rng, 300000, 0.0, 0.02);
  const Shape shape{1, 3, 3, 317, 317};
  for (const auto &[name, content] : {std::pair{"clean", clean}, std::pair{"overflow", overflow},
                                      std::pair{"word", word}, std::pair{"holes", holes}}) {
    const std::string path = dir.Write(std::string(name) + ".dat", content);
    for (unsigned threads : {0u, 2u, 3u, 8u, 15u}) {
      ExpectSameAsStream(path, shape, threads);
      ExpectSameAsStream(path, {1, 2, 3, 317, 317}, threads);
    }
  }
}

// Points of very uneven length: half the file's points short, half long, the short ones
// first or last. Before their places are known the chunks keep their values in room
// sized for evenly long points, so those of the short half hold several times their
// room (yet less than they may keep, so they are not read again): the values that
// outgrow it must come out as the stream reader's.
std::string UnevenFile(std::int32_t perPoint, std::int32_t points, bool shortFirst) {
  std::string text = "# uneven\n";
  char number[64];
  for (std::int32_t k = 0; k < points; ++k) {
    const bool isShort = (k < points / 2) == shortFirst;
    for (std::int32_t c = 0; c < perPoint; ++c) {
      if (isShort)
        std::snprintf(number, sizeof number, "%d", (k * 7 + c) % 10);
      else
        std::snprintf(number, sizeof number, "%.17e   ", std::sin(0.01 * k + c) * 1e-3);
      text += number;
      text += c + 1 < perPoint ? " " : "\n";
    }
  }
  return text;
}

TEST(FastReaderDifferential, UnevenPointsOutgrowTheirRoom) {
  TempFolder dir;
  for (const bool shortFirst : {true, false}) {
    const std::string path = dir.Write(shortFirst ? "short-first.dat" : "long-first.dat",
                                       UnevenFile(3, 60000, shortFirst));
    for (unsigned threads : {2u, 3u, 4u, 8u})
      for (const Shape &s : {Shape{1, 3, 3, 300, 200}, Shape{1, 1, 3, 300, 200}})
        ExpectSameAsStream(path, s, threads);
  }
}

// A grid smaller than the file (a prefix of it read): before their places are known
// the chunks keep only about twice their share of the grid's values, so with a grid
// of 30 000 of the file's 100 000 points the first chunks on 7 threads, which hold
// nothing but the grid's values, cannot keep them all and are read again; 2 000 and
// 60 000 points and one number a point besides. The same values and report as the
// stream reader's.
TEST(FastReaderDifferential, GridSmallerThanTheFile) {
  std::string text = "#! 400 x 250 points\n";
  char line[96];
  for (int k = 0; k < 100000; ++k) {
    const int row = k / 400; // whole rows of 400
    std::snprintf(line, sizeof line, "%.8e %.8e %.8e\n", 0.01 * (k % 400), 0.02 * row,
                  std::sin(0.001 * k) * 1e-3);
    text += k % 997 == 5 ? "1 2 nan\n" : line;
    if (k % 400 == 399)
      text += "\n";
  }
  TempFolder dir;
  const std::string path = dir.Write("long.dat", text);
  for (unsigned threads : {1u, 2u, 7u, 15u})
    for (const Shape &s : {Shape{1, 3, 3, 200, 150}, Shape{1, 3, 3, 50, 40},
                           Shape{1, 2, 3, 300, 200}, Shape{1, 1, 1, 7, 3}})
      ExpectSameAsStream(path, s, threads);
}

} // namespace
