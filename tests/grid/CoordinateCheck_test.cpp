// The file's x and y held against the grid: the sample read along with the values,
// and the one message that says what disagrees.
#include "grid/CoordinateCheck.h"
#include "grid/CoordinateSample.h"
#include "grid/ValueLoader.h"

#include "GridTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

using namespace psiview;

namespace {

// Loads column 3 of a three-column file with its sample; the check's message.
std::string Check(const std::string &path, std::int32_t headerLines, const GridParam &grid,
                  unsigned threads = 1) {
  const ChunkFile file(path);
  CellArray cells = CellArray::Allocate(grid.nx, grid.ny);
  CoordinateSample sample = CoordinateSample::For(grid.nx, grid.ny);
  LoadValuesFrom(file, headerLines, 3, 3, cells, threads, &sample);
  return CheckCoordinates(sample, grid, path);
}

// x from x0 in steps dx, nx per row (x fastest unless yFastest), ny rows.
std::string Lattice(int nx, int ny, double x0, double dx, double y0, double dy,
                    bool yFastest = false) {
  std::ostringstream out;
  out << "# x y psi\n";
  for (int outer = 0; outer < (yFastest ? nx : ny); ++outer) {
    for (int inner = 0; inner < (yFastest ? ny : nx); ++inner) {
      const int ix = yFastest ? outer : inner, iy = yFastest ? inner : outer;
      out << x0 + dx * ix << ' ' << y0 + dy * iy << ' ' << ix * 0.5 + iy << '\n';
    }
    out << '\n';
  }
  return out.str();
}

struct CheckCase {
  const char *Name;
  std::string Content;
  GridParam Grid;
  const char *Says; // a part of the message; empty: the file agrees
};

class CoordinateCheckTable : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CoordinateCheckTable, SaysWhatDisagrees) {
  const CheckCase &c = GetParam();
  TempFolder dir;
  const std::string path = dir.Write("psi.dat", c.Content);
  for (unsigned threads : {1u, 4u}) {
    const std::string message = Check(path, 1, c.Grid, threads);
    if (*c.Says == '\0') {
      EXPECT_EQ(message, "") << threads;
    } else {
      EXPECT_NE(message.find(c.Says), std::string::npos) << message;
      EXPECT_EQ(message.find("Współrzędne x, y w pliku psi.dat"), 0u) << message;
    }
  }
}

GridParam Grid(double xmin, double xmax, int nx, double ymin, double ymax, int ny) {
  return GridParam(xmin, xmax, nx, ymin, ymax, ny, 0, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoordinateCheckTable,
    ::testing::Values(
        CheckCase{"Agrees", Lattice(11, 6, -5, 1, 0, 0.5), Grid(-5, 5, 11, 0, 2.5, 6), ""},
        // Within half a spacing: the file rounds its coordinates.
        CheckCase{"RoundedCoordinates", Lattice(11, 6, -5.004, 1.0004, 0.003, 0.4996),
                  Grid(-5, 5, 11, 0, 2.5, 6), ""},
        CheckCase{"ReversedAxes", Lattice(11, 6, 5, -1, 2.5, -0.5), Grid(5, -5, 11, 2.5, 0, 6), ""},
        CheckCase{"RowsOfOneMore", Lattice(101, 3, -5, 0.1, -1, 1), Grid(-5, 5, 100, -1, 1, 3),
                  "x powtarza się co 101 punktów, a siatka ma nx = 100"},
        CheckCase{"RowsOfOneLess", Lattice(99, 3, -5, 0.1, -1, 1), Grid(-5, 5, 100, -1, 1, 3),
                  "x powtarza się co 99 punktów, a siatka ma nx = 100"},
        CheckCase{"RowsOfTwo", Lattice(2, 6, 0, 1, 0, 1), Grid(0, 2, 3, 0, 3, 4),
                  "x powtarza się co 2 punkty, a siatka ma nx = 3"},
        CheckCase{"NeverStartsOver", Lattice(400, 1, 0, 1, 0, 1), Grid(0, 9, 10, 0, 1, 2),
                  "x nie wraca do wartości początkowej 0 po 10 punktach"},
        CheckCase{"YFastest", Lattice(5, 5, -2, 1, -2, 1, true), Grid(-2, 2, 5, -2, 2, 5),
                  "najszybciej zmienia się w nim y, nie x"},
        CheckCase{"XExtentWrong", Lattice(11, 6, -5, 1, 0, 0.5), Grid(-4, 6, 11, 0, 2.5, 6),
                  "w wierszu 2 pliku x = -5, a według siatki (x od -4 do 6, nx = 11) powinno "
                  "być -4"},
        // One row less in the grid than in the file: the rows drift off the grid's y.
        CheckCase{"YCountWrong", Lattice(4, 6, 0, 1, 0, 0.5), Grid(0, 3, 4, 0, 2.5, 5),
                  "w wierszu 17 pliku y = 1.5, a według siatki (y od 0 do 2.5, ny = 5) powinno "
                  "być 1.875"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(CoordinateCheck, NamesTheFileLineOfThePointThatDisagrees) {
  TempFolder dir;
  std::string content = Lattice(5, 4, 0, 1, 0, 1);
  // Point 12 (row 2, column 2) is not sampled; point 14 (the last of row 2) is.
  const std::string lastOfRow2 = "4 2 4\n";
  content.replace(content.find(lastOfRow2), lastOfRow2.size(), "4 2.7 4\n");
  const std::string path = dir.Write("psi.dat", content);
  const std::string message = Check(path, 1, Grid(0, 4, 5, 0, 3, 4));
  // Header line, 10 points and 2 blank lines before it: line 18.
  EXPECT_NE(message.find("w wierszu 18 pliku y = 2.7"), std::string::npos) << message;
}

TEST(CoordinateCheck, PointCountsInPolish) {
  const std::pair<int, const char *> cases[] = {
      {1, "1 punkt"},     {2, "2 punkty"},      {4, "4 punkty"},      {5, "5 punktów"},
      {11, "11 punktów"}, {12, "12 punktów"},   {14, "14 punktów"},   {21, "21 punktów"},
      {22, "22 punkty"},  {101, "101 punktów"}, {112, "112 punktów"}, {124, "124 punkty"}};
  for (const auto &[n, text] : cases)
    EXPECT_EQ(PointCount(n), text);
}

// Columns 1 and 2 holding values (Re, Im), not coordinates: nothing is said, however
// the grid is laid.
TEST(CoordinateCheck, ValuesInColumnsOneAndTwoAreNotChecked) {
  TempFolder dir;
  std::ostringstream out;
  out << "# Re Im Abs\n";
  for (int k = 0; k < 30; ++k) {
    const double re = std::cos(0.3 * k) * 0.5, im = std::sin(0.2 * k + 1) * 0.25;
    out << re << ' ' << im << ' ' << std::hypot(re, im) << '\n';
  }
  const std::string values = dir.Write("values.dat", out.str());
  EXPECT_EQ(Check(values, 1, Grid(-3, 3, 6, -2, 2, 5)), "");
  // Im all zero and Re changing unevenly: still no lattice.
  std::ostringstream real;
  real << "# Re Im Abs\n";
  for (int k = 0; k < 30; ++k)
    real << std::cos(0.3 * k) << " 0 " << std::fabs(std::cos(0.3 * k)) << '\n';
  EXPECT_EQ(Check(dir.Write("real.dat", real.str()), 1, Grid(-3, 3, 6, -2, 2, 5)), "");
  // A lattice of one point per row more than the grid says is still told.
  EXPECT_NE(Check(dir.Write("rows.dat", Lattice(7, 5, -3, 1, -2, 1)), 1, Grid(-3, 3, 6, -2, 2, 5)),
            "");
}

TEST(CoordinateCheck, NothingToJudgeSaysNothing) {
  TempFolder dir;
  const std::string path = dir.Write("psi.dat", "# x y psi\nnan nan 1\nnan nan 2\n");
  EXPECT_EQ(Check(path, 1, Grid(0, 1, 2, 0, 1, 2)), ""); // no coordinates read
  EXPECT_EQ(CheckCoordinates(CoordinateSample::For(1, 5), Grid(0, 1, 1, 0, 1, 5), path), "");
}

// The sample as read through many chunks equals the one read in one.
TEST(CoordinateSample, SameReadingsWhateverTheThreads) {
  TempFolder dir;
  const std::string path = dir.Write("big.dat", Lattice(300, 200, -1, 0.01, 3, 0.02));
  const GridParam grid = Grid(-1, 1.99, 300, 3, 6.98, 200);
  CoordinateSample one = CoordinateSample::For(300, 200);
  {
    const ChunkFile file(path);
    CellArray cells = CellArray::Allocate(300, 200);
    ASSERT_TRUE(LoadValuesFrom(file, 1, 3, 3, cells, 1, &one).Complete());
  }
  EXPECT_EQ(CheckCoordinates(one, grid, path), "");
  for (unsigned threads : {2u, 5u, 13u}) {
    CoordinateSample many = CoordinateSample::For(300, 200);
    const ChunkFile file(path);
    CellArray cells = CellArray::Allocate(300, 200);
    LoadValuesFrom(file, 1, 3, 3, cells, threads, &many);
    ASSERT_EQ(many.Readings.size(), one.Readings.size());
    for (std::size_t i = 0; i < one.Readings.size(); ++i) {
      EXPECT_EQ(many.Readings[i].X, one.Readings[i].X) << i;
      EXPECT_EQ(many.Readings[i].Y, one.Readings[i].Y) << i;
      EXPECT_EQ(many.Readings[i].Offset, one.Readings[i].Offset) << i;
    }
  }
  // Every row's first and last point and every column's first and last are sampled.
  for (std::int64_t iy = 0; iy < 200; ++iy)
    for (std::int64_t k : {iy * 300, iy * 300 + 299})
      EXPECT_TRUE(std::binary_search(one.Points().begin(), one.Points().end(), k)) << k;
  for (std::int64_t ix = 0; ix < 300; ++ix)
    for (std::int64_t k : {ix, std::int64_t{199} * 300 + ix})
      EXPECT_TRUE(std::binary_search(one.Points().begin(), one.Points().end(), k)) << k;
}

TEST(CoordinateSample, ForgetsWhatLiesBehindAStop) {
  TempFolder dir;
  const std::string path = dir.Write("cut.dat", "# x y psi\n0 0 1\n1 0 2\n0 1 word\n1 1 4\n");
  CoordinateSample sample = CoordinateSample::For(2, 2);
  const ChunkFile file(path);
  CellArray cells = CellArray::Allocate(2, 2);
  EXPECT_EQ(LoadValuesFrom(file, 1, 3, 3, cells, 1, &sample).PointsRead, 2);
  EXPECT_EQ(sample.Readings[1].X, 1.0);
  EXPECT_TRUE(std::isnan(sample.Readings[2].X));
  EXPECT_TRUE(std::isnan(sample.Readings[3].Y));
}

} // namespace
