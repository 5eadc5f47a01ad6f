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

TEST(MotionDetail, IgnoresNonsense) {
  MotionDetail detail;
  detail.FrameTook(-1, 1);
  detail.FrameTook(100, 0);
  EXPECT_EQ(detail.Thinning(), 1);
}

} // namespace
