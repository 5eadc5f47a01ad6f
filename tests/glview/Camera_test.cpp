// Camera arithmetic of the mouse gestures, the wheel and the damped free rotation.
#include "glview/Camera.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace psiview;

namespace {

// Checks the camera arithmetic by calling free functions on a plain CameraState, with no window
// involved. A gesture runs press, steps, release: the steps leave the committed angles and shift
// alone, and the release adds the drag to them and clears it. The speeds left by the last rotate
// step then drive the free rotation, in which a tick first turns the camera and then damps the
// speeds. Most results are compared exactly, so a change in rounding or in the order of operations
// can fail a test.
TEST(Camera, StartsAtDistanceTenWithoutRotationOrShift) {
  const CameraState camera;
  EXPECT_EQ(camera.CameraR, 10.0f);
  EXPECT_EQ(camera.CameraPhi, 0.0f);
  EXPECT_EQ(camera.CameraTheta, 0.0f);
  EXPECT_EQ(camera.CameraX, 0.0f);
  EXPECT_EQ(camera.SpeedPhi, 0.0f);
}

TEST(Camera, PressRemembersPointAndZeroesSpeeds) {
  CameraState camera;
  camera.SpeedPhi = 3;
  camera.SpeedTheta = -2;
  CameraPress(camera, 12, 34);
  EXPECT_EQ(camera.PressX, 12);
  EXPECT_EQ(camera.PressY, 34);
  EXPECT_EQ(camera.LastX, 12);
  EXPECT_EQ(camera.LastY, 34);
  EXPECT_EQ(camera.SpeedPhi, 0.0f);
  EXPECT_EQ(camera.SpeedTheta, 0.0f);
}

// The drag angles are measured from the press, not summed over steps: (150 - 100) / 5 = 10 and (80
// - 100) / 5 = -4. The speeds are the raw pixel difference from the previous step, 150 - 140 = 10
// and 80 - 90 = -10, without the division by five.
TEST(Camera, LeftDragTurnsFivePixelsPerDegreeFromThePress) {
  CameraState camera;
  CameraPress(camera, 100, 100);
  CameraRotateStep(camera, 140, 90);
  CameraRotateStep(camera, 150, 80);
  EXPECT_EQ(camera.DragPhi, 10.0f);
  EXPECT_EQ(camera.DragTheta, -4.0f);
  EXPECT_EQ(camera.SpeedPhi, 10.0f); // the last step only
  EXPECT_EQ(camera.SpeedTheta, -10.0f);
  EXPECT_EQ(camera.LastX, 150);
  EXPECT_EQ(camera.LastY, 80);
  EXPECT_EQ(camera.CameraPhi, 0.0f); // committed only on release
}

// Moves that are not multiples of five must keep their fraction; integer division would give 0 and
// -1 here.
TEST(Camera, DragStepRoundsTheQuotientToFloat) {
  CameraState camera;
  CameraPress(camera, 0, 0);
  CameraRotateStep(camera, 1, -7);
  EXPECT_EQ(camera.DragPhi, 0.2f);
  EXPECT_EQ(camera.DragTheta, -1.4f);
}

TEST(Camera, LeftReleaseCommitsAndNormalises) {
  CameraState camera;
  CameraPress(camera, 100, 100);
  CameraRotateStep(camera, 150, 80);
  // True means a spin should start: free rotation is on and the last step left speeds of 50 and
  // -20.
  EXPECT_TRUE(CameraLeftRelease(camera, true));
  EXPECT_EQ(camera.CameraPhi, 10.0f);
  EXPECT_EQ(camera.CameraTheta, 356.0f);
  EXPECT_EQ(camera.DragPhi, 0.0f);
  EXPECT_EQ(camera.DragTheta, 0.0f);
}

struct NormaliseCase {
  float committed, drag, expected;
};

class LeftReleaseNormalisation : public testing::TestWithParam<NormaliseCase> {};

TEST_P(LeftReleaseNormalisation, CorrectsAtMostOnce) {
  CameraState camera;
  camera.CameraPhi = GetParam().committed;
  camera.DragPhi = GetParam().drag;
  camera.CameraTheta = GetParam().committed;
  camera.DragTheta = GetParam().drag;
  CameraLeftRelease(camera, true);
  EXPECT_EQ(camera.CameraPhi, GetParam().expected);
  EXPECT_EQ(camera.CameraTheta, GetParam().expected);
}

// A sum of 360 or more loses one turn and a negative sum gains one, so 350 + 20 gives 10 and 0 - 4
// gives 356. There is no loop: 700 + 30 ends at 370 and -400 at -40, both still outside the
// circle.
INSTANTIATE_TEST_SUITE_P(Cases, LeftReleaseNormalisation,
                         testing::Values(NormaliseCase{0, 0, 0}, NormaliseCase{350, 20, 10},
                                         NormaliseCase{0, 360, 0}, NormaliseCase{0, -4, 356},
                                         NormaliseCase{700, 30, 370}, NormaliseCase{0, -400, -40},
                                         NormaliseCase{359.5f, 0, 359.5f}));

// The second step repeats the same point, so its pixel difference, and with it both speeds, is
// zero even though the drag is 10 and -4 degrees.
TEST(Camera, ReleaseAfterStillLastStepStartsNoFreeRotation) {
  CameraState camera;
  CameraPress(camera, 100, 100);
  CameraRotateStep(camera, 150, 80);
  CameraRotateStep(camera, 150, 80);
  EXPECT_FALSE(CameraLeftRelease(camera, true));
}

TEST(Camera, ReleaseWithFreeRotationOffStartsNothing) {
  CameraState camera;
  CameraPress(camera, 100, 100);
  CameraRotateStep(camera, 103, 100);
  EXPECT_FALSE(CameraLeftRelease(camera, false));
  EXPECT_EQ(camera.CameraPhi, 0.6f); // still committed
}

// Window y grows downwards, so the vertical shift is negated: (175 - 100) / 75 = 1 to the right,
// and (100 - 25) / 75 = 1 upwards.
TEST(Camera, RightDragShiftsSeventyFivePixelsPerUnitUpIsUp) {
  CameraState camera;
  CameraPress(camera, 100, 100);
  CameraShiftStep(camera, 175, 25);
  EXPECT_EQ(camera.DragX, 1.0f);
  EXPECT_EQ(camera.DragY, 1.0f);
  EXPECT_EQ(camera.SpeedPhi, 0.0f);
  EXPECT_EQ(camera.LastX, 100); // the right drag leaves the left drag's trace alone
  CameraRightRelease(camera);
  EXPECT_EQ(camera.CameraX, 1.0f);
  EXPECT_EQ(camera.CameraY, 1.0f);
  EXPECT_EQ(camera.DragX, 0.0f);
  EXPECT_EQ(camera.DragY, 0.0f);
}

TEST(Camera, RightReleaseDoesNotNormalise) {
  CameraState camera;
  camera.CameraX = 400;
  camera.DragX = -900;
  CameraRightRelease(camera);
  EXPECT_EQ(camera.CameraX, -500.0f);
}

// Only the sign of the delta counts. Steps multiply the distance, so they compound: 10 * 1.1 = 11,
// then 11 * 1.1 = 12.1.
TEST(Camera, WheelAwayZoomsOutByTenPercentWhateverTheDelta) {
  CameraState camera;
  EXPECT_TRUE(CameraZoomStep(camera, 120));
  EXPECT_EQ(camera.CameraR, 11.0f);
  EXPECT_TRUE(CameraZoomStep(camera, 1));
  EXPECT_EQ(camera.CameraR, 12.1f);
}

TEST(Camera, WheelTowardsZoomsInByTenPercent) {
  CameraState camera;
  EXPECT_TRUE(CameraZoomStep(camera, -32768));
  EXPECT_EQ(camera.CameraR, 9.0f);
}

TEST(Camera, ZeroWheelDeltaDoesNothing) {
  CameraState camera;
  EXPECT_FALSE(CameraZoomStep(camera, 0));
  EXPECT_EQ(camera.CameraR, 10.0f);
}

TEST(Camera, TickTurnsByATenthOfTheSpeed) {
  CameraState camera;
  camera.SpeedPhi = 3;
  camera.SpeedTheta = -1;
  CameraAdvanceRotation(camera, 10);
  EXPECT_EQ(camera.CameraPhi, 0.3f);
  EXPECT_EQ(camera.CameraTheta, -0.1f);
}

// Damping 0.3 over a period of 10 takes 0.03 off the speed per tick, so 3 / 0.03 gives about 100
// ticks. The range of 99 to 101 leaves room for float error piling up in the repeated subtraction.
// The mean speed of 1.5 turns 0.15 degrees a tick, hence about 15 degrees in all.
TEST(Camera, DampingStopsSpeedThreeAfterAboutHundredTicks) {
  CameraState camera;
  camera.SpeedPhi = 3;
  int ticks = 0;
  bool stopped = false;
  // The tick limit keeps a damping that never ends from hanging the test; stopped then stays false
  // and fails below.
  while (!stopped && ticks < 1000) {
    CameraAdvanceRotation(camera, 10);
    stopped = CameraDampRotation(camera, 0.3f, 10);
    ++ticks;
    ASSERT_GE(camera.SpeedPhi, 0.0f); // never changes sign
  }
  EXPECT_TRUE(stopped);
  EXPECT_GE(ticks, 99);
  EXPECT_LE(ticks, 101);
  EXPECT_EQ(camera.SpeedPhi, 0.0f);
  EXPECT_NEAR(camera.CameraPhi, 15.0f, 0.5f); // the area under the linear ramp
}

TEST(Camera, DampingTakesTheSameAmountPerAxisAndLandsOnZero) {
  CameraState camera;
  camera.SpeedPhi = -1;
  camera.SpeedTheta = 0.02f;
  // Not finished yet: one axis has come to rest, but the other still has about -0.97.
  EXPECT_FALSE(CameraDampRotation(camera, 0.3f, 10));
  EXPECT_EQ(camera.SpeedPhi, -1.0f + 0.03f);
  EXPECT_EQ(camera.SpeedTheta, 0.0f); // smaller than one step: reaches exactly 0
}

// The first speed drops to 0.035 - 0.03 = 0.005, which is not zero but lies under the threshold,
// so it is cleared as well. The second is smaller than one step and reaches zero by itself.
TEST(Camera, DampingStopsWhenBothSpeedsFallBelowOneHundredth) {
  CameraState camera;
  camera.SpeedPhi = 0.035f;
  camera.SpeedTheta = -0.005f;
  EXPECT_TRUE(CameraDampRotation(camera, 0.3f, 10));
  EXPECT_EQ(camera.SpeedPhi, 0.0f);
  EXPECT_EQ(camera.SpeedTheta, 0.0f);
}

TEST(Camera, NoDampingNeverStops) {
  // Zero, negative and NaN damping all mean a spin without end. A negative value must not speed
  // the camera up, and NaN must not spread into the speeds.
  for (float damping : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()}) {
    CameraState camera;
    camera.SpeedPhi = 3;
    for (int tick = 0; tick < 10000; ++tick) {
      CameraAdvanceRotation(camera, 10);
      ASSERT_FALSE(CameraDampRotation(camera, damping, 10));
    }
    EXPECT_EQ(camera.SpeedPhi, 3.0f);
  }
}

// After 37 ticks the first speed is still about 2.5 - 1.11 = 1.39, so the spin goes on, while the
// second ran out after some 24 ticks. The batch therefore has to handle one axis stopping midway.
// Exact equality also rules out a closed formula that rounds differently from the repeated ticks.
TEST(Camera, SpinOverPeriodsIsThatManyTicks) {
  CameraState ticked, spun;
  ticked.SpeedPhi = spun.SpeedPhi = 2.5f;
  ticked.SpeedTheta = spun.SpeedTheta = -0.7f;
  for (int tick = 0; tick < 37; ++tick) {
    CameraAdvanceRotation(ticked, 10);
    CameraDampRotation(ticked, 0.3f, 10);
  }
  EXPECT_FALSE(CameraSpinPeriods(spun, 0.3f, 10, 37));
  EXPECT_EQ(spun.CameraPhi, ticked.CameraPhi); // bit for bit
  EXPECT_EQ(spun.CameraTheta, ticked.CameraTheta);
  EXPECT_EQ(spun.SpeedPhi, ticked.SpeedPhi);
  EXPECT_EQ(spun.SpeedTheta, ticked.SpeedTheta);
}

TEST(Camera, SpinOverPeriodsStopsWhereTheTicksWould) {
  CameraState ticked, spun;
  ticked.SpeedPhi = spun.SpeedPhi = 3;
  bool stopped = false;
  while (!stopped) {
    CameraAdvanceRotation(ticked, 10);
    stopped = CameraDampRotation(ticked, 0.3f, 10);
  }
  EXPECT_TRUE(CameraSpinPeriods(spun, 0.3f, 10, 5000)); // ends long before 5000
  EXPECT_EQ(spun.CameraPhi, ticked.CameraPhi);
  EXPECT_EQ(spun.SpeedPhi, 0.0f);
  // Zero periods return false even though both speeds are already zero: the result reports a stop
  // reached during the call, not a camera at rest.
  EXPECT_FALSE(CameraSpinPeriods(spun, 0.0f, 10, 0)); // no period: nothing moves
  EXPECT_EQ(spun.CameraPhi, ticked.CameraPhi);
}

struct SignCase {
  double value;
  int expected;
};

class SignTest : public testing::TestWithParam<SignCase> {};

TEST_P(SignTest, GivesTheDirection) {
  EXPECT_EQ(Sign(GetParam().value), GetParam().expected);
}

// Both zeros and NaN have no direction. The tiny values guard against narrowing to float, where
// 1e-300 and -1e-320 would become zero and lose their sign.
INSTANTIATE_TEST_SUITE_P(Cases, SignTest,
                         testing::Values(SignCase{0.0, 0}, SignCase{-0.0, 0}, SignCase{2.5, 1},
                                         SignCase{-0.03, -1}, SignCase{1e-300, 1},
                                         SignCase{-1e-320, -1},
                                         SignCase{std::numeric_limits<double>::infinity(), 1},
                                         SignCase{-std::numeric_limits<double>::infinity(), -1},
                                         SignCase{std::numeric_limits<double>::quiet_NaN(), 0}));

} // namespace
