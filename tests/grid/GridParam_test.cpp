/*
 * Checks how a grid description derives its dimension, spacing and point indices from its ranges
 * and counts. The constructor and SetX refuse an empty x range; SetY stores the y range, checks x
 * again and then updates dim. Spacing and index lookups build on those stored values, and
 * RequireFiniteExtent is a separate check made on a finished grid. The constructor takes minimum,
 * maximum and count for x, then y, then z.
 */
#include "grid/GridParam.h"
#include "grid/PsiError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace psiview;

namespace {

TEST(GridParam, DefaultIsOneDimensional) {
  const GridParam g;
  EXPECT_EQ(g.xmin, -1.0);
  EXPECT_EQ(g.xmax, 1.0);
  EXPECT_EQ(g.nx, 10);
  EXPECT_EQ(g.ny, 0);
  EXPECT_EQ(g.dim, 1);
}

TEST(GridParam, EmptyXRangeThrowsFromConstructorAndSetX) {
  try {
    GridParam(3, 3, 5, 0, 1, 5, 0, 0, 0);
    FAIL() << "no exception";
  } catch (const PsiError &e) {
    EXPECT_STREQ(e.what(), "Xmin must be different from xmax");
  }
  GridParam g;
  EXPECT_THROW(g.SetX(3, 3, 7), PsiError);
  // A NaN bound counts as an empty range too, although NaN compares unequal to 1.
  EXPECT_THROW(g.SetX(std::nan(""), 1, 7), PsiError);
}

// SetX stores its arguments before it throws, so a caller that catches the error holds the
// rejected 3, 3 and 42. The dimension stays at the 2 set by SetY.
TEST(GridParam, SetXKeepsRejectedValuesAndDim) {
  GridParam g;
  g.SetX(-5, 5, 11);
  g.SetY(-2, 2, 5);
  ASSERT_EQ(g.dim, 2);
  EXPECT_THROW(g.SetX(3, 3, 42), PsiError);
  EXPECT_EQ(g.xmin, 3.0);
  EXPECT_EQ(g.xmax, 3.0);
  EXPECT_EQ(g.nx, 42);
  EXPECT_EQ(g.dim, 2);
}

// The fault reported is the one in x, though the y range is good. The y values are stored all the
// same, but dim stays 1 because the throw comes before it is raised.
TEST(GridParam, SetYOnEmptyXRangeKeepsValuesAndReportsX) {
  GridParam g;
  EXPECT_THROW(g.SetX(1, 1, 3), PsiError);
  try {
    g.SetY(-1, 4, 9);
    FAIL() << "no exception";
  } catch (const PsiError &e) {
    EXPECT_STREQ(e.what(), "Xmin must be different from xmax");
  }
  EXPECT_EQ(g.ymin, -1.0);
  EXPECT_EQ(g.ymax, 4.0);
  EXPECT_EQ(g.ny, 9);
  EXPECT_EQ(g.dim, 1);
}

struct DimCase {
  double ymin, ymax, zmin, zmax;
  int ny;
  int dim;
};

class GridParamDim : public ::testing::TestWithParam<DimCase> {};

// Different y bounds give dimension 2, and different z bounds raise it to 3 only when y counts. A
// range of z alone stays at 1, and so does a y range with a NaN bound. Counts have no say: ny = 50
// with equal bounds gives 1, ny = -4 with bounds 2 and -2 gives 2.
TEST_P(GridParamDim, FollowsExtentsNotCounts) {
  const DimCase c = GetParam();
  const GridParam g(-1, 1, 3, c.ymin, c.ymax, c.ny, c.zmin, c.zmax, 0);
  EXPECT_EQ(g.dim, c.dim);
}

const double kNan = std::numeric_limits<double>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(Table, GridParamDim,
                         ::testing::Values(DimCase{0, 0, 0, 0, 50, 1}, DimCase{0, 0, -1, 1, 50, 1},
                                           DimCase{-1, 1, 0, 0, 0, 2}, DimCase{-1, 1, -2, 2, 0, 3},
                                           DimCase{kNan, 1, -2, 2, 5, 1},
                                           DimCase{-1, 1, kNan, 2, 5, 2},
                                           DimCase{2, -2, 0, 0, -4, 2}));

TEST(GridParam, SetYNeverFailsOnValidX) {
  GridParam g;
  g.SetX(-1, 1, 3);
  EXPECT_NO_THROW(g.SetY(2, 2, 7));
  EXPECT_EQ(g.dim, 1);
  EXPECT_NO_THROW(g.SetY(kNan, 2, -7));
  EXPECT_EQ(g.dim, 1);
}

TEST(GridParam, DialogStyleConstruction) {
  GridParam g;
  g.SetX(-5, 5, 11);
  g.SetY(-2, 2, 5);
  EXPECT_EQ(g.dim, 2);
  EXPECT_DOUBLE_EQ(g.GetDx(), 1.0);
  EXPECT_DOUBLE_EQ(g.GetDy(), 1.0);
}

struct IndexCase {
  double x;
  int index;
};

class GridParamIndexOfX : public ::testing::TestWithParam<IndexCase> {};

TEST_P(GridParamIndexOfX, RoundsQuotient) {
  const GridParam g(-8, 8, 33, 0, 0, 0, 0, 0, 0);
  ASSERT_DOUBLE_EQ(g.GetDx(), 0.5);
  EXPECT_EQ(g.IndexOfX(GetParam().x), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Table, GridParamIndexOfX,
                         ::testing::Values(IndexCase{-8, 0}, IndexCase{8, 32}, IndexCase{0.2, 16},
                                           IndexCase{-7.75, 1}, IndexCase{-8.35, 0}));

class GridParamRoundIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(GridParamRoundIndex, HalvesUpNegativesTruncate) {
  EXPECT_EQ(GridParam::RoundIndex(GetParam().x), GetParam().index);
}

// Adding a half and truncating would turn -1.2 into 0, so negatives must be cut without the half:
// -1.2 and -1.7 both give -1. NaN gives 0 and values beyond int stop at its limits, since
// converting them directly is undefined in C++.
INSTANTIATE_TEST_SUITE_P(
    Table, GridParamRoundIndex,
    ::testing::Values(IndexCase{0.49999, 0}, IndexCase{0.5, 1}, IndexCase{2.5, 3},
                      IndexCase{3.999, 4}, IndexCase{-0.5, 0}, IndexCase{-0.7, 0},
                      IndexCase{-1.2, -1}, IndexCase{-1.7, -1}, IndexCase{kNan, 0},
                      IndexCase{1e300, 2147483647}, IndexCase{-1e300, -2147483647 - 1},
                      IndexCase{std::numeric_limits<double>::infinity(), 2147483647}));

// Equal y bounds switch the axis off despite ny = 20, and IndexOfY must not divide by the zero
// spacing.
TEST(GridParam, OneDimensionalGridHasNoYSpacing) {
  const GridParam g(-1, 1, 3, 4, 4, 20, 0, 0, 0);
  EXPECT_EQ(g.dim, 1);
  EXPECT_EQ(g.GetDy(), 0.0);
  EXPECT_EQ(g.IndexOfY(3.7), 0);
}

// One point leaves nx - 1 = 0 intervals, so the spacing is defined as 0 instead of 2 / 0.
TEST(GridParam, SinglePointAxisHasSpacingZeroAndIndexZero) {
  const GridParam g(-1, 1, 1, -2, 2, 1, 0, 0, 0);
  EXPECT_EQ(g.GetDx(), 0.0);
  EXPECT_EQ(g.GetDy(), 0.0);
  EXPECT_EQ(g.IndexOfX(0.9), 0);
  EXPECT_EQ(g.IndexOfY(-2), 0);
}

// The step is -10 / 10 = -1, and x = 3 gives (3 - 5) / -1 = 2: the two signs cancel, so indices
// still count up from xmin.
TEST(GridParam, ReversedRangeGivesNegativeStep) {
  const GridParam g(5, -5, 11, 0, 0, 0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(g.GetDx(), -1.0);
  EXPECT_EQ(g.IndexOfX(3), 2);
}

// Extents whose spacing or drawn positions would be infinite are refused; a y range
// that does not count (dimension 1) is not looked at.
struct ExtentCase {
  const char *Name;
  double Xmin, Xmax, Ymin, Ymax;
  bool Refused;
};

class FiniteExtent : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(FiniteExtent, RefusedWhenNotFinite) {
  const ExtentCase &c = GetParam();
  const GridParam g(c.Xmin, c.Xmax, 11, c.Ymin, c.Ymax, 11, 0, 0, 0);
  if (c.Refused)
    EXPECT_THROW(RequireFiniteExtent(g), PsiError);
  else
    EXPECT_NO_THROW(RequireFiniteExtent(g));
}

// The span of XOverflowsDouble, 2e308, is infinite in a double. That of XBeyondFloat fits a double
// but not a float, which ends near 3.4e38. FarFromZeroNarrow passes because its values stay
// finite, however close together they are.
INSTANTIATE_TEST_SUITE_P(
    Table, FiniteExtent,
    ::testing::Values(ExtentCase{"Ordinary", -5, 5, -2, 2, false},
                      ExtentCase{"XOverflowsDouble", -1e308, 1e308, -2, 2, true},
                      ExtentCase{"XBeyondFloat", -1e300, 1e300, -2, 2, true},
                      ExtentCase{"XLargeButFloat", -1e38, 1e38, -2, 2, false},
                      ExtentCase{"FarFromZeroNarrow", 1e30, 1e30 * (1 + 1e-10), -2, 2, false},
                      ExtentCase{"YBeyondFloat", -5, 5, -1e300, 1e300, true},
                      ExtentCase{"YUnusedInOneDimension", -5, 5, 1e308, 1e308, false}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
