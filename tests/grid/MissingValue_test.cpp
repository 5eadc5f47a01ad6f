/*
 * Checks the recognition of nan and inf words, both at the start of longer text, where
 * MissingMarkerEnd returns the position just past the word or nullptr, and as a complete string
 * through IsMissingWord.
 */
#include "grid/MissingValue.h"

#include <gtest/gtest.h>

#include <string>

using namespace psiview;

namespace {

struct MarkerCase {
  const char *text;
  int length; // of the marker at the text's start; -1: none
};

class MissingMarker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MissingMarker, WholeWordsInAnyCaseWithASign) {
  const std::string text = GetParam().text;
  const char *end = MissingMarkerEnd(text.data(), text.data() + text.size());
  if (GetParam().length < 0)
    EXPECT_EQ(end, nullptr) << text;
  else
    EXPECT_EQ(end, text.data() + GetParam().length) << text;
}

// The longest word wins: "-Infinity" ends after 9 characters, not after the 4 of "-inf". White
// space or the end of the text must follow, so "infinit" and "nan(1)" are no markers, and at most
// one sign may precede.
INSTANTIATE_TEST_SUITE_P(Table, MissingMarker,
                         ::testing::Values(MarkerCase{"nan", 3}, MarkerCase{"NaN 1", 3},
                                           MarkerCase{"-nan\n", 4}, MarkerCase{"+INF\t", 4},
                                           MarkerCase{"inf", 3}, MarkerCase{"-Infinity", 9},
                                           MarkerCase{"infinity\r\n", 8}, MarkerCase{"nan(1)", -1},
                                           MarkerCase{"nanx", -1}, MarkerCase{"infinit", -1},
                                           MarkerCase{"in", -1}, MarkerCase{"--inf", -1},
                                           MarkerCase{"-", -1}, MarkerCase{"", -1},
                                           MarkerCase{"1nan", -1}, MarkerCase{"infinityy", -1}));

// Unlike MissingMarkerEnd, which accepts "NaN 1", IsMissingWord rejects even one trailing blank.
TEST(MissingMarker, WordsMustBeWhole) {
  EXPECT_TRUE(IsMissingWord("-NaN"));
  EXPECT_TRUE(IsMissingWord("Infinity"));
  EXPECT_FALSE(IsMissingWord("nan "));
  EXPECT_FALSE(IsMissingWord("inf1"));
  EXPECT_FALSE(IsMissingWord(""));
  EXPECT_TRUE(IsMissing(kMissingValue));
  EXPECT_FALSE(IsMissing(0.0f));
}

} // namespace
