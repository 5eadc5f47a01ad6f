/*
 * Checks how a requested coordinate range becomes clamped bounds, their midpoints and a window of
 * grid indices, all written into one DisplayRange. One table of cases uses rising axes, where the
 * bounds may end up reversed and then stand for an empty window; the other uses falling axes,
 * where the indices must stay inside the grid. A last test calls SetDisplayRange twice on the same
 * DisplayRange, because the clamped bounds left by one call are the input for the next.
 */
#include "plot/DisplayWindow.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace psiview;

namespace {

struct RangeCase {
  const char *Name;
  GridParam Grid;
  double XFrom, XTo, YFrom, YTo;
  double ExpXFrom, ExpXTo, ExpYFrom, ExpYTo, ExpXMid, ExpYMid;
  IndexWindow Expected;
};

void PrintTo(const RangeCase &c, std::ostream *os) {
  *os << c.Name;
}

// Step 1 from -5, so a coordinate x has index x + 5.
GridParam Square5() {
  return GridParam(-5, 5, 11, -5, 5, 11, 0, 0, 0);
}
// Step 1 from -12: the index is x + 12, and likewise for y.
GridParam Unit12() {
  return GridParam(-12, 12, 25, -12, 12, 25, 0, 0, 0);
}
// Both y ends are 2 with a single point, so there is no step to divide by; the row index must be 0
// whatever y is asked for.
GridParam SingleRow() {
  return GridParam(-12, 12, 25, 2, 2, 1, 0, 0, 0);
}

class SetDisplayRangeTable : public testing::TestWithParam<RangeCase> {};

TEST_P(SetDisplayRangeTable, ClampsAndIndexes) {
  const RangeCase &c = GetParam();
  DisplayRange r;
  SetDisplayRange(r, c.Grid, c.XFrom, c.XTo, c.YFrom, c.YTo);
  // The bounds are compared exactly, since each one is either the number passed in or an edge of
  // the grid, with nothing computed.
  EXPECT_EQ(r.XFrom, c.ExpXFrom);
  EXPECT_EQ(r.XTo, c.ExpXTo);
  EXPECT_EQ(r.YFrom, c.ExpYFrom);
  EXPECT_EQ(r.YTo, c.ExpYTo);
  EXPECT_NEAR(r.XMid, c.ExpXMid, 1e-12); // -3.5 + 3.4 is not exactly -0.1
  EXPECT_NEAR(r.YMid, c.ExpYMid, 1e-12);
  EXPECT_EQ(r.Index.IxFrom, c.Expected.IxFrom);
  EXPECT_EQ(r.Index.IxTo, c.Expected.IxTo);
  EXPECT_EQ(r.Index.IyFrom, c.Expected.IyFrom);
  EXPECT_EQ(r.Index.IyTo, c.Expected.IyTo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetDisplayRangeTable,
    testing::Values(RangeCase{"DefaultRangeCoversTheWholeGrid",
                              Square5(),
                              -12,
                              12,
                              -12,
                              12,
                              -5,
                              5,
                              -5,
                              5,
                              0,
                              0,
                              {0, 10, 0, 10}},
                    RangeCase{"HalfRoundsUp",
                              Unit12(),
                              -3.5,
                              3.4,
                              -12,
                              12,
                              -3.5,
                              3.4,
                              -12,
                              12,
                              -0.05,
                              0,
                              {9, 15, 0, 24}},
                    RangeCase{
                        "RightHalf", Unit12(), 0, 12, 0, 12, 0, 12, 0, 12, 6, 6, {12, 24, 12, 24}},
                    // Reversed bounds inside the grid are kept: an empty window.
                    RangeCase{"ReversedBoundsStayReversed",
                              Unit12(),
                              3,
                              -3,
                              2,
                              1,
                              3,
                              -3,
                              2,
                              1,
                              0,
                              1.5,
                              {15, 9, 14, 13}},
                    // Missing the grid: treated as empty, the first index past the last.
                    RangeCase{"LowerBoundBeyondTheUpperEnd",
                              Unit12(),
                              20,
                              30,
                              15,
                              40,
                              20,
                              12,
                              15,
                              12,
                              16,
                              13.5,
                              {32, 24, 27, 24}},
                    RangeCase{"UpperBoundBelowTheLowerEnd",
                              Unit12(),
                              -30,
                              -20,
                              -40,
                              -15,
                              -12,
                              -20,
                              -12,
                              -15,
                              -16,
                              -13.5,
                              {0, -8, 0, -3}},
                    RangeCase{"LowerBoundJustPastTheEndRoundsOntoTheLastColumn",
                              Unit12(),
                              12.3,
                              13,
                              -12,
                              12,
                              12.3,
                              12,
                              -12,
                              12,
                              12.15,
                              0,
                              {24, 24, 0, 24}},
                    RangeCase{"SingleRowGetsRowZero",
                              SingleRow(),
                              -12,
                              12,
                              -12,
                              12,
                              -12,
                              12,
                              2,
                              2,
                              0,
                              2,
                              {0, 24, 0, 0}},
                    RangeCase{"SingleRowIgnoresTheYRange",
                              SingleRow(),
                              -12,
                              12,
                              5,
                              9,
                              -12,
                              12,
                              5,
                              2,
                              0,
                              3.5,
                              {0, 24, 0, 0}}));

struct ReversedCase {
  const char *Name;
  GridParam Grid;
  double XFrom, XTo, YFrom, YTo;
  IndexWindow Expected;
};

void PrintTo(const ReversedCase &c, std::ostream *os) {
  *os << c.Name;
}

class ReversedGrid : public testing::TestWithParam<ReversedCase> {};

// A negative step maps a coordinate past the first edge to a negative index and one
// past the last edge beyond the grid; each axis is clipped on its own.
TEST_P(ReversedGrid, NeverYieldsAnIndexOutsideIt) {
  // With the axis starting at 5 and step -1, a bound of 20 gives (20 - 5) / -1 = -15, which has to
  // come out as 0. On 4..-4 a bound of -20 gives 24, which has to come out as 8, the last of 9
  // rows.
  const ReversedCase &c = GetParam();
  DisplayRange r;
  SetDisplayRange(r, c.Grid, c.XFrom, c.XTo, c.YFrom, c.YTo);
  EXPECT_EQ(r.Index.IxFrom, c.Expected.IxFrom);
  EXPECT_EQ(r.Index.IxTo, c.Expected.IxTo);
  EXPECT_EQ(r.Index.IyFrom, c.Expected.IyFrom);
  EXPECT_EQ(r.Index.IyTo, c.Expected.IyTo);
}

// The first three cases reverse one axis and keep the other rising, so clipping that leaked
// between axes would show. Each request misses the reversed axis, yet the whole axis is expected,
// not an empty window.
INSTANTIATE_TEST_SUITE_P(
    Axes, ReversedGrid,
    testing::Values(
        ReversedCase{"X", GridParam(5, -5, 11, -5, 5, 11, 0, 0, 0), 20, 30, -5, 5, {0, 10, 0, 10}},
        ReversedCase{"Y", GridParam(-5, 5, 11, 5, -5, 11, 0, 0, 0), -5, 5, 20, 30, {0, 10, 0, 10}},
        ReversedCase{
            "YBelow", GridParam(-5, 5, 11, 4, -4, 9, 0, 0, 0), -5, 5, -30, -20, {0, 10, 0, 8}},
        ReversedCase{
            "Both", GridParam(5, -5, 11, 5, -5, 11, 0, 0, 0), 20, 30, 20, 30, {0, 10, 0, 10}}));

TEST(SetDisplayRange, ALaterCallStartsFromTheClampedRange) {
  DisplayRange r;
  SetDisplayRange(r, Square5(), r.XFrom, r.XTo, r.YFrom, r.YTo);
  SetDisplayRange(r, Unit12(), r.XFrom, r.XTo, r.YFrom, r.YTo);
  EXPECT_EQ(r.XFrom, -5);
  EXPECT_EQ(r.XTo, 5);
  // -5 + 12 = 7 and 5 + 12 = 17; a range widened again to the new grid would give 0 and 24.
  EXPECT_EQ(r.Index.IxFrom, 7);
  EXPECT_EQ(r.Index.IxTo, 17);
}

} // namespace
