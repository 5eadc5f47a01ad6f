// Free rotation on the wall clock: whole periods between ticks, and a spin whose
// frames are slow stopping when a fast one does. Frame costs are simulated: a tick
// comes 10 ms after the last one began, or when its frame is done if that is later.
#include "glview/Camera.h"
#include "glview/SpinClock.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>

using namespace psiview;

namespace {

constexpr std::int64_t kMs = 1'000'000;

TEST(SpinClock, TicksOnTimeCountOneEach) {
  SpinClock clock(10 * kMs);
  clock.Start(0);
  // A precise timer's ticks wobble around the period; each still counts one.
  const std::int64_t ticks[] = {10, 20, 29, 41, 50, 60};
  for (std::int64_t t : ticks)
    EXPECT_EQ(clock.Periods(t * kMs), 1) << t;
}

TEST(SpinClock, LateTickCountsTheMissedPeriodsAndCarriesTheRest) {
  SpinClock clock(10 * kMs);
  clock.Start(0);
  EXPECT_EQ(clock.Periods(203 * kMs), 20); // 3 ms carried over
  EXPECT_EQ(clock.Periods(210 * kMs), 1);  // 7 ms since: rounds to one
  EXPECT_EQ(clock.Periods(212 * kMs), 0);  // early: nothing to turn
  EXPECT_EQ(clock.Periods(220 * kMs), 1);
}

TEST(SpinClock, ALongStallIsNotCaughtUpForEver) {
  SpinClock clock(10 * kMs);
  clock.Start(0);
  EXPECT_EQ(clock.Periods(3'600'000 * kMs), SpinClock::kMaxPeriods);
  EXPECT_EQ(clock.Periods(3'600'010 * kMs), 1);
}

struct Spin {
  std::int64_t stopNs = -1; // when the spin ended
  int frames = 0;
};

// A spin at speed 3 with the initial damping, each frame taking frameMs.
Spin SpinWithFrameCost(std::int64_t frameMs) {
  CameraState camera;
  camera.SpeedPhi = 3;
  SpinClock clock(10 * kMs);
  clock.Start(0);
  Spin spin;
  std::int64_t tick = 10 * kMs;
  while (spin.frames < 100000) {
    const bool ended = CameraSpinPeriods(camera, 0.3f, 10, clock.Periods(tick));
    ++spin.frames;
    if (ended) {
      spin.stopNs = tick;
      break;
    }
    tick = std::max(tick + 10 * kMs, tick + frameMs * kMs);
  }
  return spin;
}

class SpinWallTime : public testing::TestWithParam<std::int64_t> {};

TEST_P(SpinWallTime, StopsAfterTheSameWallTimeWhateverTheFrameCost) {
  const Spin fast = SpinWithFrameCost(1);
  const Spin slow = SpinWithFrameCost(GetParam());
  ASSERT_GE(fast.stopNs, 0);
  ASSERT_GE(slow.stopNs, 0);
  // Speed 3 loses 0.03 a period: about 100 periods, one second.
  EXPECT_NEAR(fast.stopNs, 1000 * kMs, 10 * kMs);
  // The slow spin ends at the first frame after that second.
  EXPECT_GE(slow.stopNs, fast.stopNs - 5 * kMs);
  EXPECT_LE(slow.stopNs, fast.stopNs + GetParam() * kMs);
  EXPECT_LT(slow.frames, std::int64_t{fast.frames} * 10 / GetParam() + 2);
}

INSTANTIATE_TEST_SUITE_P(FrameCosts, SpinWallTime, testing::Values(5, 37, 200, 500));

TEST(SpinWallTime, FastFramesTurnAsOneTickPerPeriod) {
  // Frames under the period: every tick is one period, as before.
  const Spin fast = SpinWithFrameCost(1);
  CameraState ticked;
  ticked.SpeedPhi = 3;
  int ticks = 0;
  bool stopped = false;
  while (!stopped) {
    CameraAdvanceRotation(ticked, 10);
    stopped = CameraDampRotation(ticked, 0.3f, 10);
    ++ticks;
  }
  EXPECT_EQ(fast.frames, ticks);
}

} // namespace
