// A cut's numbers are the grid's row or column: coordinates, values (squared for
// |Psi|^2), the display window's part only, missing values kept as gaps; and the
// two-column text written of it reads back to the same numbers.
#include "cuts/CutProfile.h"
#include "cuts/CutText.h"

#include "grid/PsiError.h"
#include "tests/plot/PlotTestGrid.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace {

// On the 9 by 6 grid the ix part spans only 1 while a step in iy is 3, so no two cells share a
// value and swapped indices show. The 0.1 has no exact binary form, which makes the text round
// trip a real test of the digits written.
float Value(int ix, int iy) {
  return 0.125f * static_cast<float>(ix) - 3.0f * static_cast<float>(iy) + 0.1f;
}

// Ix and Iy name the grid point the cut goes through; a row takes its place from Iy, a column from
// Ix. Window holds inclusive index ends.
struct CutCase {
  const char *Name;
  CutAxis Axis;
  int Ix, Iy;
  bool Psi2;
  IndexWindow Window;
};

class CutThroughPoint : public testing::TestWithParam<CutCase> {};

TEST_P(CutThroughPoint, HoldsTheRowOrColumnOfTheGrid) {
  const CutCase &c = GetParam();
  PlotTestGrid grid(-2, 2, 9, 0.5, 3, 6, Value);
  // The hole is at x = 0, y = 1.5: sample 4 of row 2 and sample 2 of column 4.
  grid.Cells[4][2].Value = std::numeric_limits<float>::quiet_NaN();
  PlotView view = grid.View(0, 3); // the drawing step does not thin a cut
  view.ShowPsi2 = c.Psi2;
  view.Range.Index = c.Window;
  const CutProfile cut = MakeCut(view, c.Axis, c.Ix, c.Iy);
  const bool alongX = c.Axis == CutAxis::AlongX;
  // Only the window's range along the cut trims it. For RowInWindow that is ix 2..6, five samples
  // starting at x = -1.
  const int from = alongX ? c.Window.IxFrom : c.Window.IyFrom;
  const int to = alongX ? c.Window.IxTo : c.Window.IyTo;
  ASSERT_EQ(cut.Coordinate.size(), static_cast<std::size_t>(to - from + 1));
  ASSERT_EQ(cut.Value.size(), cut.Coordinate.size());
  EXPECT_EQ(cut.Index, alongX ? c.Iy : c.Ix);
  EXPECT_DOUBLE_EQ(cut.Fixed, alongX ? 0.5 + 0.5 * c.Iy : -2 + 0.5 * c.Ix);
  for (int k = from; k <= to; ++k) {
    const int ix = alongX ? k : c.Ix, iy = alongX ? c.Iy : k;
    const std::size_t n = static_cast<std::size_t>(k - from);
    EXPECT_DOUBLE_EQ(cut.Coordinate[n], alongX ? -2 + 0.5 * k : 0.5 + 0.5 * k);
    const float v = grid.Cells[ix][iy].Value;
    // NaN is unequal to itself, so a gap needs its own check. The expected square is a float
    // product; a square taken in double could differ from it in the last digits.
    if (std::isnan(v))
      EXPECT_TRUE(std::isnan(cut.Value[n])) << k;
    else
      EXPECT_EQ(cut.Value[n], c.Psi2 ? v * v : v) << k;
  }
}

// ColumnInWindow picks the point (8, 0), which lies outside its window in both indices, and still
// expects column 8 with iy 1..4.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutThroughPoint,
    testing::Values(CutCase{"Row", CutAxis::AlongX, 3, 1, false, {0, 8, 0, 5}},
                    CutCase{"RowWithGap", CutAxis::AlongX, 0, 2, false, {0, 8, 0, 5}},
                    CutCase{"ColumnWithGapSquared", CutAxis::AlongY, 4, 5, true, {0, 8, 0, 5}},
                    CutCase{"RowInWindow", CutAxis::AlongX, 3, 4, false, {2, 6, 1, 5}},
                    CutCase{"ColumnInWindow", CutAxis::AlongY, 8, 0, true, {2, 6, 1, 4}}),
    [](const testing::TestParamInfo<CutCase> &info) { return info.param.Name; });

// On a decade scale the cut has a gap (NaN) wherever the shown value is not positive,
// as at a missing value; squared, only zeros and holes are gaps.
TEST(MakeCut, OnDecadesLeavesAGapWhereTheShownValueIsNotPositive) {
  // Along ix the values are -1.5, -1, -0.5, 0, 0.5, 1, NaN, 2, 2.5, so one row has negatives, a
  // zero, positives and a hole.
  const auto value = [](int ix, int) {
    return ix == 6 ? std::numeric_limits<float>::quiet_NaN() : 0.5f * static_cast<float>(ix - 3);
  };
  const PlotTestGrid grid(-2, 2, 9, 0.5, 3, 6, value);
  struct Case {
    bool Psi2, PositiveOnly;
    std::vector<bool> Gap; // along the row, ix 0..8
  };
  // On decades the plain values lose ix 0..3. Squaring turns the negatives positive, so only the
  // zero at ix 3 goes, besides the hole.
  const Case cases[] = {
      {false, false, {false, false, false, false, false, false, true, false, false}},
      {false, true, {true, true, true, true, false, false, true, false, false}},
      {true, true, {false, false, false, true, false, false, true, false, false}},
      {true, false, {false, false, false, false, false, false, true, false, false}}};
  for (const Case &c : cases) {
    PlotView view = grid.View();
    view.ShowPsi2 = c.Psi2;
    view.PositiveOnly = c.PositiveOnly;
    const CutProfile cut = MakeCut(view, CutAxis::AlongX, 0, 2);
    EXPECT_EQ(cut.PositiveOnly, c.PositiveOnly);
    ASSERT_EQ(cut.Value.size(), 9u);
    for (int ix = 0; ix < 9; ++ix) {
      const float v = value(ix, 2);
      EXPECT_EQ(std::isnan(cut.Value[ix]), c.Gap[ix])
          << ix << (c.Psi2 ? " squared" : "") << (c.PositiveOnly ? " on decades" : "");
      if (!c.Gap[ix]) {
        EXPECT_EQ(cut.Value[ix], c.Psi2 ? v * v : v) << ix;
      }
    }
  }
}

// Both indices are checked, not just the one that places the cut: row 0 and column 0 exist here,
// but ix = 2 and iy = -1 do not. The answer is an empty profile, whereas CutIndexOf throws.
TEST(MakeCut, OutsideTheCellsIsEmpty) {
  const PlotTestGrid grid(0, 1, 2, 0, 1, 2);
  EXPECT_TRUE(MakeCut(grid.View(), CutAxis::AlongX, 2, 0).Value.empty());
  EXPECT_TRUE(MakeCut(grid.View(), CutAxis::AlongY, 0, -1).Value.empty());
  EXPECT_TRUE(MakeCut(PlotView{}, CutAxis::AlongY, 0, 0).Value.empty());
}

// The nearest index is taken first and then checked, so up to half a step past the edge is
// accepted. y = 3.2 is at 5.4 steps and gives the last row, 5; y = 3.3 is at 5.6, which rounds to
// 6 and is refused.
TEST(CutIndexOf, NamesTheNearestRowOrColumnAndRefusesOffTheGrid) {
  const PlotTestGrid grid(-2, 2, 9, 0.5, 3, 6);
  const PlotView view = grid.View();
  EXPECT_EQ(CutIndexOf(view, CutAxis::AlongX, 0.5), 0);
  EXPECT_EQ(CutIndexOf(view, CutAxis::AlongX, 1.6), 2);
  EXPECT_EQ(CutIndexOf(view, CutAxis::AlongX, 3.2), 5);
  EXPECT_EQ(CutIndexOf(view, CutAxis::AlongY, 0.1), 4);
  EXPECT_EQ(CutIndexOf(view, CutAxis::AlongY, -2), 0);
  EXPECT_THROW(CutIndexOf(view, CutAxis::AlongX, 3.3), PsiError);
  EXPECT_THROW(CutIndexOf(view, CutAxis::AlongY, -2.3), PsiError);
  EXPECT_THROW(CutIndexOf(view, CutAxis::AlongY, std::nan("")), PsiError);
}

TEST(CutAt, CutsTheRowOrColumnNearestTheCoordinate) {
  const PlotTestGrid grid(-2, 2, 9, 0.5, 3, 6, Value);
  // (1.6 - 0.5) / 0.5 = 2.2, so row 2; for the column below, (1.9 + 2) / 0.5 = 7.8, so column 8.
  const CutProfile row = CutAt(grid.View(), CutAxis::AlongX, 1.6);
  EXPECT_EQ(row.Index, 2);
  ASSERT_EQ(row.Value.size(), 9u);
  EXPECT_EQ(row.Value[8], Value(8, 2));
  const CutProfile column = CutAt(grid.View(), CutAxis::AlongY, 1.9);
  EXPECT_EQ(column.Index, 8);
  ASSERT_EQ(column.Value.size(), 6u);
  EXPECT_EQ(column.Value[5], Value(8, 5));
  EXPECT_THROW(CutAt(grid.View(), CutAxis::AlongY, 9), PsiError);
}

TEST(CutText, WritesTwoColumnsThatReadBackExactly) {
  PlotTestGrid grid(-2, 2, 9, 0.5, 3, 6, Value);
  grid.Cells[4][2].Value = std::numeric_limits<float>::quiet_NaN();
  const CutProfile cut = MakeCut(grid.View(), CutAxis::AlongX, 0, 2);
  const std::string text = CutText(cut);
  std::istringstream in(text);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "# x Psi(x, y=1.5)");
  std::size_t n = 0;
  while (std::getline(in, line)) {
    // Stops the test before a surplus line would index past the arrays.
    ASSERT_LT(n, cut.Value.size());
    std::istringstream fields(line);
    std::string x, v;
    fields >> x >> v;
    // Coordinates must come back as the same double, values only as the same float, the precision
    // of the grid's cells.
    EXPECT_EQ(std::stod(x), cut.Coordinate[n]);
    if (std::isnan(cut.Value[n]))
      EXPECT_EQ(v, "nan");
    else
      EXPECT_EQ(std::stof(v), static_cast<float>(cut.Value[n])) << line;
    ++n;
  }
  EXPECT_EQ(n, cut.Value.size());
  EXPECT_NE(text.find("0 nan\n"), std::string::npos); // x = 0 is the missing point
}

TEST(WriteCutText, WritesTheFileOrSaysWhyNot) {
  const PlotTestGrid grid(0, 1, 2, 0, 1, 2, Value);
  const CutProfile cut = MakeCut(grid.View(), CutAxis::AlongY, 1, 0);
  const std::string path = std::string(PSIVIEW_BINARY_DIR) + "/cut_test_out.txt";
  WriteCutText(cut, path);
  std::ifstream in(path);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), CutText(cut));
  // The check above is an EXPECT, which does not end the test, so the file is removed even when
  // the contents differ.
  std::remove(path.c_str());
  EXPECT_THROW(WriteCutText(cut, std::string(PSIVIEW_BINARY_DIR) + "/no/such/folder/cut.txt"),
               PsiError);
  // A missing folder is an error to report, not something to create on the way.
  EXPECT_FALSE(std::filesystem::exists(std::string(PSIVIEW_BINARY_DIR) + "/no/such/folder"));
}

} // namespace
