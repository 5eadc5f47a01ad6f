// The thinning while moving follows the measured frame times.
#include "glview/MotionDetail.h"

#include <gtest/gtest.h>

using namespace psiview;

namespace {

struct Case {
  double fullMs; // a still frame's cost
  int thinning;  // the first moving frame's
};

class FirstThinning : public testing::TestWithParam<Case> {};

TEST_P(FirstThinning, KeepsTheFrameUnderTheTarget) {
  MotionDetail detail;
  detail.FrameTook(GetParam().fullMs, 1);
  EXPECT_EQ(detail.Thinning(), GetParam().thinning);
}

// Cost / t^2 at or under 20 ms; fast frames are not thinned.
INSTANTIATE_TEST_SUITE_P(Costs, FirstThinning,
                         testing::Values(Case{5, 1}, Case{29, 1}, Case{31, 2}, Case{80, 2},
                                         Case{81, 3}, Case{715, 6}, Case{1e6, 224},
                                         Case{1e9, MotionDetail::kMaxThinning}));

TEST(MotionDetail, AdaptsToTheMovingFramesAndSettles) {
  MotionDetail detail;
  detail.FrameTook(720, 1);
  EXPECT_EQ(detail.Thinning(), 6);
  // The machine got busier: the moving frames are slower than foreseen.
  detail.FrameTook(45, 6);
  EXPECT_EQ(detail.Thinning(), 9);
  // At the target it stays, and a little under it as well.
  for (double ms : {20.0, 17.0, 22.0}) {
    detail.FrameTook(ms, 9);
    EXPECT_EQ(detail.Thinning(), 9) << ms;
  }
  // Much faster frames refine it.
  detail.FrameTook(5, 9);
  EXPECT_EQ(detail.Thinning(), 5);
}

// A cost that thinning does not lower (a fixed 33 ms a frame on a busy machine):
// once a coarser step has not helped, the thinning stays, instead of creeping to
// the coarsest lattice; much slower frames (larger data) still coarsen it.
TEST(MotionDetail, StopsCoarseningWhenItDoesNotHelp) {
  MotionDetail detail;
  detail.FrameTook(400, 1);
  EXPECT_EQ(detail.Thinning(), 5);
  detail.FrameTook(35, 5); // slower than the points explain: one step coarser
  EXPECT_EQ(detail.Thinning(), 7);
  for (int i = 0; i < 20; ++i) {
    detail.FrameTook(33, 7); // no faster: the points were not the cost
    EXPECT_EQ(detail.Thinning(), 7) << i;
  }
  detail.FrameTook(200, 7);
  EXPECT_EQ(detail.Thinning(), 23);
}

TEST(MotionDetail, IgnoresNonsense) {
  MotionDetail detail;
  detail.FrameTook(-1, 1);
  detail.FrameTook(100, 0);
  EXPECT_EQ(detail.Thinning(), 1);
}

} // namespace
