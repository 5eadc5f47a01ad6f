/*
 * Checks a column number kept between 1 and a maximum that never falls below 1. ApplyDefault sets
 * the maximum from a file's column count and picks the value anew, while SetValue and SetMaxValue
 * clamp the value into the range. A change of value raises ColumnChanged and calls OnValueChanged.
 * The flag stays up until the caller clears it, so the tests lower it after ApplyDefault to see
 * only the effect of the next call.
 */
#include "grid/ColumnChoice.h"

#include <gtest/gtest.h>

#include <vector>

using namespace psiview;

namespace {

struct DefaultCase {
  int columns;
  int max;
  int value;
};

class ColumnChoiceDefault : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(ColumnChoiceDefault, LastColumnFromThreeOn) {
  ColumnChoice choice;
  choice.ApplyDefault(GetParam().columns);
  EXPECT_EQ(choice.MinValue(), 1);
  EXPECT_EQ(choice.MaxValue(), GetParam().max);
  EXPECT_EQ(choice.Value(), GetParam().value);
}

// With two columns the choice is 1, not the last, and zero columns still give the range 1 to 1.
INSTANTIATE_TEST_SUITE_P(Table, ColumnChoiceDefault,
                         ::testing::Values(DefaultCase{3, 3, 3}, DefaultCase{2, 2, 1},
                                           DefaultCase{1, 1, 1}, DefaultCase{5, 5, 5},
                                           DefaultCase{0, 1, 1}));

TEST(ColumnChoice, StartsAtOneOfOne) {
  const ColumnChoice choice;
  EXPECT_EQ(choice.MaxValue(), 1);
  EXPECT_EQ(choice.Value(), 1);
  EXPECT_FALSE(choice.ColumnChanged);
}

TEST(ColumnChoice, UserChangeRaisesFlagAndNotifies) {
  ColumnChoice choice;
  choice.ApplyDefault(3);
  choice.ColumnChanged = false;
  std::vector<int> seen;
  choice.OnValueChanged = [&](int v) { seen.push_back(v); };
  choice.SetValue(2);
  EXPECT_TRUE(choice.ColumnChanged);
  EXPECT_EQ(seen, std::vector<int>{2});
  // Clearing the flag (as opening the dialog does) keeps the value.
  choice.ColumnChanged = false;
  EXPECT_EQ(choice.Value(), 2);
}

TEST(ColumnChoice, SettingTheSameValueIsNoChange) {
  ColumnChoice choice;
  choice.ApplyDefault(3);
  choice.ColumnChanged = false;
  choice.SetValue(3);
  EXPECT_FALSE(choice.ColumnChanged);
}

TEST(ColumnChoice, ValueClampedIntoRange) {
  ColumnChoice choice;
  choice.SetMaxValue(4);
  choice.SetValue(9);
  EXPECT_EQ(choice.Value(), 4);
  choice.SetValue(-3);
  EXPECT_EQ(choice.Value(), 1);
}

TEST(ColumnChoice, ShrinkingMaxClampsValueAndRaisesFlag) {
  ColumnChoice choice;
  choice.ApplyDefault(5);
  choice.ColumnChanged = false;
  int notified = 0;
  choice.OnValueChanged = [&](int v) { notified = v; };
  // Lowering the maximum from 5 to 2 pushes the value down with it, which counts as a change: the
  // callback receives the clamped 2.
  choice.SetMaxValue(2);
  EXPECT_EQ(choice.Value(), 2);
  EXPECT_TRUE(choice.ColumnChanged);
  EXPECT_EQ(notified, 2);
}

TEST(ColumnChoice, MaxBelowOneIsOne) {
  ColumnChoice choice;
  choice.SetMaxValue(-7);
  EXPECT_EQ(choice.MaxValue(), 1);
  EXPECT_EQ(choice.Value(), 1);
}

TEST(ColumnChoice, NewFileResetsChoiceToItsDefault) {
  ColumnChoice choice;
  choice.ApplyDefault(3);
  choice.SetValue(1);
  choice.ApplyDefault(4);
  EXPECT_EQ(choice.Value(), 4);
  // Clamping the earlier 4 to two columns would give 2; the expected 1 shows that the default is
  // chosen afresh.
  choice.ApplyDefault(2);
  EXPECT_EQ(choice.Value(), 1);
}

} // namespace
