// The free rotation's starting speed is the pointer's motion over the last 100 ms
// of the drag: none after the pointer stood still, the step of a steady drag, a
// single step for moves that queued together, less after a pause in the window.
#include "glview/ReleaseSpeed.h"

#include <gtest/gtest.h>
#include <vector>

using namespace psiview;

namespace {

constexpr std::int64_t kMs = 1'000'000;

struct Move {
  std::int64_t Ms;
  std::int32_t X, Y;
};

struct ReleaseCase {
  const char *Name;
  std::vector<Move> Moves; // after a press at (100, 100) at 0 ms
  std::int64_t ReleaseMs;
  float Phi, Theta;
};

class ReleaseSpeedCases : public testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseSpeedCases, SpeedOfTheLastMoments) {
  const ReleaseCase &c = GetParam();
  ReleaseSpeed speed;
  speed.Press(0, 100, 100);
  for (const Move &m : c.Moves)
    speed.Move(m.Ms * kMs, m.X, m.Y);
  const ReleaseSpeed::Speed s = speed.At(c.ReleaseMs * kMs);
  EXPECT_FLOAT_EQ(s.Phi, c.Phi);
  EXPECT_FLOAT_EQ(s.Theta, c.Theta);
}

std::vector<Move> Steady(int count, std::int64_t everyMs, int dx, int dy) {
  std::vector<Move> moves;
  for (int i = 1; i <= count; ++i)
    moves.push_back({i * everyMs, 100 + i * dx, 100 + i * dy});
  return moves;
}

std::vector<Move> Then(std::vector<Move> moves, const std::vector<Move> &more) {
  moves.insert(moves.end(), more.begin(), more.end());
  return moves;
}

INSTANTIATE_TEST_SUITE_P(
    Drags, ReleaseSpeedCases,
    testing::Values(
        // 30 moves of (4, -2) every 10 ms, released with the last: 4 and -2 a step.
        ReleaseCase{"Steady", Steady(30, 10, 4, -2), 300, 4, -2},
        // The same, released 0.3 s after the last move: still.
        ReleaseCase{"HeldStill", Steady(30, 10, 4, -2), 600, 0, 0},
        // Released 150 ms after: nothing moved within the window either.
        ReleaseCase{"StillLongEnough", Steady(30, 10, 4, -2), 450, 0, 0},
        // Moves every 30 ms: the motion per 10 ms, the four moves of 3 pixels within
        // the last 100 ms.
        ReleaseCase{"SparseMoves", Steady(10, 30, 3, 0), 300, 1.2f, 0},
        // Ten moves of one pixel handled together (queued behind a slow frame).
        ReleaseCase{"Queued", Steady(10, 0, 1, 0), 0, 1, 0},
        // Fast until 50 ms before the release, then still: half the speed.
        ReleaseCase{"PausedInTheWindow", Steady(25, 10, 4, 0), 300, 2, 0},
        // A drag back and forth within the window: no net motion.
        ReleaseCase{"BackAndForth",
                    Then(Steady(20, 10, 2, 0), {{210, 130, 100},
                                                {220, 110, 100},
                                                {230, 130, 100},
                                                {240, 110, 100},
                                                {250, 130, 100},
                                                {260, 110, 100},
                                                {270, 130, 100},
                                                {280, 110, 100},
                                                {290, 130, 100},
                                                {300, 140, 100}}),
                    300, 0, 0},
        // A press with no move: nothing to spin.
        ReleaseCase{"NoMove", {}, 10, 0, 0}),
    [](const testing::TestParamInfo<ReleaseCase> &info) { return info.param.Name; });

TEST(ReleaseSpeed, APressForgetsTheDragBefore) {
  ReleaseSpeed speed;
  speed.Press(0, 0, 0);
  speed.Move(10 * kMs, 50, 0);
  speed.Press(20 * kMs, 50, 0);
  EXPECT_FLOAT_EQ(speed.At(30 * kMs).Phi, 0);
  speed.Move(30 * kMs, 53, 0);
  EXPECT_FLOAT_EQ(speed.At(30 * kMs).Phi, 3);
}

} // namespace
