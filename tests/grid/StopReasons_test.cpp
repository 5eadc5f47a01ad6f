// Why a read stopped, as the report and its message tell: the file's data ending
// early, text that is no number, a value beyond float's range; and values below
// float's range, read as the C library reads them, with those that became 0 counted.
#include "grid/ChunkFile.h"
#include "grid/ValueLoader.h"

#include "GridTestFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

using namespace psiview;

namespace {

struct StopCase {
  const char *Name;
  const char *Text; // a 3 x 2 grid of one value a point, one point a line
  std::int64_t Read;
  std::int64_t StopLine;
  bool EndedEarly, BeyondFloat;
  const char *Says; // the end of the message's first sentence
};

void PrintTo(const StopCase &c, std::ostream *os) {
  *os << c.Name;
}

class StopReason : public testing::TestWithParam<StopCase> {};

TEST_P(StopReason, IsReportedAndNamed) {
  const StopCase &c = GetParam();
  TempFolder dir;
  const std::string path = dir.Write("psi.dat", c.Text);
  for (const unsigned threads : {1u, 3u}) {
    CellArray cells;
    const LoadReport r = LoadValues(path, 1, 1, 1, 3, 2, cells, threads);
    EXPECT_EQ(r.PointsRead, c.Read) << threads;
    EXPECT_EQ(r.StopLine, c.StopLine) << threads;
    EXPECT_EQ(r.EndedEarly, c.EndedEarly) << threads;
    EXPECT_EQ(r.BeyondFloat, c.BeyondFloat) << threads;
    const std::string m = PartialLoadMessage(path, r);
    EXPECT_NE(m.find(c.Says), std::string::npos) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StopReason,
    testing::Values(StopCase{"Shortened", "#\n1\n2\n3\n4\n", 4, 5, true, false, "w wierszu 5."},
                    StopCase{"Text", "#\n1\n2\nx\n4\n5\n6\n", 2, 4, false, false, "w wierszu 4."},
                    StopCase{"BeyondFloat", "#\n1\n2\n3\n1e39\n5\n6\n", 3, 5, false, true,
                             "w wierszu 5: liczba poza zakresem float."},
                    StopCase{"BeyondFloatNegative", "#\n-3.5e38\n", 0, 2, false, true,
                             "w wierszu 2: liczba poza zakresem float."},
                    StopCase{"BeyondDouble", "#\n1\n1e400\n", 1, 3, false, false, "w wierszu 3."}),
    [](const auto &info) { return std::string(info.param.Name); });

// What strtof makes of the text in the C locale (the reference for every number).
float CFloat(const char *text) {
  return std::strtof(text, nullptr);
}

TEST(Underflow, ValuesBelowFloatAreTheCLibrarysAndThoseBecomingZeroAreCounted) {
  TempFolder dir;
  const char *values[] = {"1e-300", "1e-40", "0", "-1e-50", "1.5e-45", "0.000e-9999", "2"};
  std::string text = "# tiny values\n";
  for (const char *v : values)
    text += std::string(v) + "\n";
  text += "3\n";
  const std::string path = dir.Write("tiny.dat", text);
  for (const unsigned threads : {1u, 4u}) {
    CellArray cells;
    const LoadReport r = LoadValues(path, 1, 1, 1, 8, 1, cells, threads);
    ASSERT_TRUE(r.Complete());
    for (int i = 0; i < 7; ++i) {
      const float expected = CFloat(values[i]);
      EXPECT_EQ(cells[i][0].Value, expected) << values[i];
      EXPECT_EQ(std::signbit(cells[i][0].Value), std::signbit(expected)) << values[i];
    }
    EXPECT_GT(cells[1][0].Value, 0.0f) << "a subnormal float stays";
    EXPECT_EQ(r.PointsUnderflowed, 2) << "1e-300 and -1e-50; 0 and 0e-9999 were zero already";
    const std::string m = LoadMessage(path, r);
    EXPECT_NE(m.find("W pliku tiny.dat 2 z wczytanych wartości różnych od zera leży poniżej "
                     "zakresu float; odczytano je jako 0."),
              std::string::npos)
        << m;
  }
}

// Only the points read count: one behind where reading stopped does not.
TEST(Underflow, OnlyPointsReadAreCounted) {
  TempFolder dir;
  const std::string path = dir.Write("tiny.dat", "#\n1e-60\nx\n1e-60\n");
  CellArray cells;
  const LoadReport r = LoadValues(path, 1, 1, 1, 3, 1, cells, 1);
  EXPECT_EQ(r.PointsRead, 1);
  EXPECT_EQ(r.PointsUnderflowed, 1);
}

// A thinned read counts only the values that took a cell: of a 5 x 3 file read every
// 2nd point, (0, 0), (2, 0), (4, 0), (0, 2), (2, 2), (4, 2).
TEST(Underflow, AThinnedReadCountsTheLatticesValues) {
  TempFolder dir;
  std::string text = "# five by three\n";
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 5; ++ix)
      text += (ix == 2 || (ix == 1 && iy == 0) ? "1e-50" : "1") + std::string("\n");
  const std::string path = dir.Write("tiny.dat", text);
  const ChunkFile file(path);
  for (const unsigned threads : {1u, 3u}) {
    CellArray cells = CellArray::Allocate(3, 2);
    const LoadReport r = LoadValuesThinned(file, 1, {1, 0}, 1, 5, 2, cells, threads);
    ASSERT_TRUE(r.Complete());
    EXPECT_EQ(r.PointsUnderflowed, 2) << "(2, 0) and (2, 2); (1, 0) and (2, 1) took no cell";
    EXPECT_EQ(cells[1][0].Value, 0.0f);
    EXPECT_EQ(cells[0][0].Value, 1.0f);
  }
}

TEST(Underflow, NoneNoSentence) {
  TempFolder dir;
  CellArray cells;
  const std::string path = dir.Write("ok.dat", "#\n1e-30\n0\n");
  const LoadReport r = LoadValues(path, 1, 1, 1, 2, 1, cells);
  EXPECT_EQ(r.PointsUnderflowed, 0);
  EXPECT_EQ(LoadMessage(path, r), "");
}

} // namespace
