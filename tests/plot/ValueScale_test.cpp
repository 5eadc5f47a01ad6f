/*
 * Table-driven checks of the two steps that turn a plot's cells into heights. FindValueRange scans
 * a window of a cell array and gives the least and greatest value and the least and greatest
 * square; UpdateScale turns such extremes into a factor and a z range for a target height. The
 * tables build small arrays through MakeCells and compare against results worked out by hand, with
 * emphasis on empty, clipped, NaN and infinite input.
 */
#include "plot/ValueScale.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

using namespace psiview;

namespace {

// Rows of the table are x indices: values[ix][iy].
CellArray MakeCells(const std::vector<std::vector<float>> &values) {
  const auto nx = static_cast<std::int32_t>(values.size());
  // The first row sets ny for the whole array, so the other rows must be at least as long; an
  // empty table gives 0 x 0 without touching values[0].
  const auto ny = nx ? static_cast<std::int32_t>(values[0].size()) : 0;
  CellArray cells = CellArray::Allocate(nx, ny);
  for (std::int32_t ix = 0; ix < nx; ++ix)
    for (std::int32_t iy = 0; iy < ny; ++iy)
      cells[ix][iy].Value = values[ix][iy];
  return cells;
}

struct ExtremesCase {
  const char *Name;
  std::vector<std::vector<float>> Values;
  // Bounds are first x, last x, first y, last y, both ends included: {1, 2, 0, 1} on k3x3 covers
  // 0.5, -1, -2 and 3.
  IndexWindow Window;
  ValueExtremes Expected;
};

void PrintTo(const ExtremesCase &c, std::ostream *os) {
  *os << c.Name;
}

class FindValueRangeTable : public testing::TestWithParam<ExtremesCase> {};

TEST_P(FindValueRangeTable, FindsBothPairsOfExtremes) {
  const ExtremesCase &c = GetParam();
  const ValueExtremes e = FindValueRange(MakeCells(c.Values), c.Window);
  // Exact comparison holds because the table's values and their squares are exact in binary, such
  // as 0.5 and 0.25.
  EXPECT_EQ(e.PsiMin, c.Expected.PsiMin);
  EXPECT_EQ(e.PsiMax, c.Expected.PsiMax);
  EXPECT_EQ(e.Psi2Min, c.Expected.Psi2Min);
  EXPECT_EQ(e.Psi2Max, c.Expected.Psi2Max);
}

const std::vector<std::vector<float>> k3x3 = {{1, -3, 2}, {0.5f, -1, 4}, {-2, 3, 1.5f}};
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Squares are taken cell by cell, not from the ends of the value range: WholeArray spans -3 to 4
// yet its least square is 0.25, from the cell 0.5. A window with its ends reversed falls back to
// its first cell, so {2, 0, 1, 0} reads k3x3[2][1] = 3. A first cell outside the array gives zeros
// even where the rest of the window overlaps it, while a last index past the end is clipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindValueRangeTable,
    testing::Values(
        ExtremesCase{"WholeArray", k3x3, {0, 2, 0, 2}, {-3, 4, 0.25, 16}},
        ExtremesCase{"SubWindow", k3x3, {1, 2, 0, 1}, {-2, 3, 0.25, 9}},
        ExtremesCase{"SinglePoint", k3x3, {1, 1, 2, 2}, {4, 4, 16, 16}},
        ExtremesCase{"SingleNegativePoint", k3x3, {0, 0, 1, 1}, {-3, -3, 9, 9}},
        ExtremesCase{"AllZero", {{0, 0}, {0, 0}}, {0, 1, 0, 1}, {0, 0, 0, 0}},
        ExtremesCase{"OnlyNegative", {{-3, -2}, {-1, -2}}, {0, 1, 0, 1}, {-3, -1, 1, 9}},
        ExtremesCase{
            "Psi2MinZeroOnlyWithAnExactZero", {{-3, 0}, {2, 1}}, {0, 1, 0, 1}, {-3, 2, 0, 9}},
        ExtremesCase{"ReversedWindowGivesTheFirstCell", k3x3, {2, 0, 1, 0}, {3, 3, 9, 9}},
        ExtremesCase{"EmptyInYOnlyGivesTheFirstCell", k3x3, {0, 2, 2, 1}, {2, 2, 4, 4}},
        ExtremesCase{"WindowPastTheArrayIsClipped", k3x3, {1, 9, 1, 9}, {-1, 4, 1, 16}},
        ExtremesCase{"FirstCellBeyondTheArray", k3x3, {3, 2, 0, 2}, {0, 0, 0, 0}},
        ExtremesCase{"FirstCellNegative", k3x3, {-1, 2, 0, 2}, {0, 0, 0, 0}},
        ExtremesCase{"FirstCellBeyondInY", k3x3, {0, 2, 5, 2}, {0, 0, 0, 0}},
        ExtremesCase{"NaNIsPassedOver", {{kNaN, 2}, {-1, kNaN}}, {0, 1, 0, 1}, {-1, 2, 1, 4}},
        ExtremesCase{"OnlyNaNGivesZero", {{kNaN}}, {0, 0, 0, 0}, {0, 0, 0, 0}}));

TEST(FindValueRange, NoArrayOrNoCellsGivesZero) {
  const CellArray none;
  const ValueExtremes a = FindValueRange(none, {0, 0, 0, 0});
  EXPECT_EQ(a.PsiMin, 0);
  EXPECT_EQ(a.Psi2Max, 0);
  // Four columns with no rows: the x range is valid here, but there is still no cell to read.
  const CellArray empty = CellArray::Allocate(4, 0);
  const ValueExtremes b = FindValueRange(empty, {0, 3, 0, 0});
  EXPECT_EQ(b.PsiMax, 0);
  EXPECT_EQ(b.Psi2Min, 0);
}

TEST(FindValueRange, CoversCellsThatAThinnedPlotLeavesOut) {
  // The extremes sit at odd indices, off a step-2 or step-3 lattice from 0.
  std::vector<std::vector<float>> v(7, std::vector<float>(7, 1.0f));
  v[1][5] = -8.0f;
  v[4][1] = 5.0f;
  // The greatest square, 64, comes from the least value, -8, so both ends of the value range have
  // to be considered.
  const ValueExtremes e = FindValueRange(MakeCells(v), {0, 6, 0, 6});
  EXPECT_EQ(e.PsiMin, -8);
  EXPECT_EQ(e.PsiMax, 5);
  EXPECT_EQ(e.Psi2Min, 1);
  EXPECT_EQ(e.Psi2Max, 64);
}

struct ScaleCase {
  const char *Name;
  ValueExtremes Extremes;
  bool ShowPsi2;
  double Target;
  // In the order factor, ZMin, ZMax.
  HeightScale Expected;
};

void PrintTo(const ScaleCase &c, std::ostream *os) {
  *os << c.Name;
}

class UpdateScaleTable : public testing::TestWithParam<ScaleCase> {};

TEST_P(UpdateScaleTable, PutsTheFarthestPointAtTheTarget) {
  const ScaleCase &c = GetParam();
  const HeightScale h = UpdateScale(c.Extremes, c.ShowPsi2, c.Target);
  EXPECT_DOUBLE_EQ(h.ScaleFactor, c.Expected.ScaleFactor);
  EXPECT_DOUBLE_EQ(h.ZMin, c.Expected.ZMin);
  EXPECT_DOUBLE_EQ(h.ZMax, c.Expected.ZMax);
}

const double kInf = std::numeric_limits<double>::infinity();

// The factor is the target over the largest magnitude of the quantity shown. NegativeDominates: 6
// / 5 = 1.2, so -5 lands at -6 and 2 at 2.4. With ShowPsi2 the squares are scaled instead: 1 to 9
// gives 6 / 9, hence 2/3 to 6. Where that magnitude is zero or infinite the result is a flat 0,
// which avoids a division by zero and a NaN from 0 times infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateScaleTable,
    testing::Values(ScaleCase{"SinglePositive", {2.5, 2.5, 6.25, 6.25}, false, 6, {2.4, 6, 6}},
                    ScaleCase{"SingleNegative", {-4, -4, 16, 16}, false, 6, {1.5, -6, -6}},
                    ScaleCase{"AllZero", {0, 0, 0, 0}, false, 6, {0, 0, 0}},
                    ScaleCase{"AllZeroPsi2", {0, 0, 0, 0}, true, 6, {0, 0, 0}},
                    ScaleCase{"OnlyNegative", {-3, -1, 1, 9}, false, 6, {2, -6, -2}},
                    ScaleCase{"OnlyNegativePsi2", {-3, -1, 1, 9}, true, 6, {6.0 / 9, 2.0 / 3, 6}},
                    ScaleCase{"NegativeDominates", {-5, 2, 0, 25}, false, 6, {1.2, -6, 2.4}},
                    ScaleCase{"Tie", {-2, 2, 0, 4}, false, 6, {3, -6, 6}},
                    ScaleCase{"OnlyPositive", {1, 4, 1, 16}, false, 10, {2.5, 2.5, 10}},
                    ScaleCase{"ZeroMinimum", {0, 3, 0, 9}, false, 6, {2, 0, 6}},
                    ScaleCase{"ZeroMaximum", {-3, 0, 0, 9}, false, 6, {2, -6, 0}},
                    ScaleCase{"InfiniteExtremeIsFlat", {-1, kInf, 0, kInf}, false, 6, {0, 0, 0}},
                    ScaleCase{"InfiniteSquareIsFlat", {-1, 1e30, 0, kInf}, true, 6, {0, 0, 0}}));

} // namespace
