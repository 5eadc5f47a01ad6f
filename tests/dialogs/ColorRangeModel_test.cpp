/*
 * Checks the translation between the texts of the colour range window and a ColorRangeSetting,
 * without opening a window. ReadColorRangeBoxes makes a new setting from the boxes and the current
 * one, or throws PsiError; ColorRangeBoxesFor goes the other way. The last test feeds the output
 * of the second into the first.
 */
#include "dialogs/ColorRangeModel.h"

#include "grid/PsiError.h"

#include <gtest/gtest.h>

#include <string>

using namespace psiview;

namespace {

ColorRangeBoxes Boxes(bool automatic, std::string lo, std::string hi, bool mark = false) {
  return {automatic, std::move(lo), std::move(hi), mark};
}

// Gives the error's text, or an empty string when the boxes are accepted. An empty string contains
// none of the expected parts, so a case wrongly accepted fails as well.
std::string ErrorOf(const ColorRangeBoxes &boxes, const ColorRangeSetting &current,
                    const char *separator = ",") {
  try {
    ReadColorRangeBoxes(boxes, current, separator);
  } catch (const PsiError &e) {
    return e.what();
  }
  return {};
}

TEST(ColorRangeBoxes, AFixedRangeIsReadInTheUsersLocale) {
  const ColorRangeSetting s = ReadColorRangeBoxes(Boxes(false, "-0,5", " 2,5e1 ", true), {}, ",");
  EXPECT_TRUE(s.Fixed);
  EXPECT_DOUBLE_EQ(s.Lo, -0.5);
  EXPECT_DOUBLE_EQ(s.Hi, 25.0);
  EXPECT_TRUE(s.MarkOutside);
  EXPECT_FALSE(s.Log);
}

TEST(ColorRangeBoxes, AutomaticReadsNoBoxAndKeepsTheDecadeScale) {
  ColorRangeSetting current;
  current.Fixed = true;
  current.Log = true;
  // "rubbish" would throw if it were read. Log is taken over from the current setting, while Fixed
  // follows the boxes.
  const ColorRangeSetting s = ReadColorRangeBoxes(Boxes(true, "rubbish", ""), current, ",");
  EXPECT_FALSE(s.Fixed);
  EXPECT_TRUE(s.Log);
}

TEST(ColorRangeBoxes, WrongBoxesSayWhy) {
  ColorRangeSetting log;
  log.Log = true;
  const struct {
    ColorRangeBoxes Boxes;
    ColorRangeSetting Current;
    // Only a part of the message: the name of the box at fault, or the rule broken.
    const char *Expected;
  } cases[] = {
      {Boxes(false, "", "1"), {}, "Od"},
      {Boxes(false, "0", "x"), {}, "Do"},
      {Boxes(false, "0.5", "1"), {}, "Od"}, // a full stop where the locale has a comma
      {Boxes(false, "2", "1"), {}, "mniejsza od górnej"},
      {Boxes(false, "0", "1"), log, "większa od 0"},
  };
  for (const auto &c : cases) {
    const std::string error = ErrorOf(c.Boxes, c.Current);
    EXPECT_NE(error.find(c.Expected), std::string::npos) << error;
  }
}

TEST(ColorRangeBoxes, ShowTheFixedRangeOrTheOneInUse) {
  ColorMapping shown;
  shown.Lo = -3;
  shown.Hi = 3;
  ColorRangeSetting automatic;
  // An automatic setting shows the mapping in use, -3 to 3; the fixed one below ignores that
  // mapping and shows its own bounds.
  const ColorRangeBoxes a = ColorRangeBoxesFor(automatic, shown, ",");
  EXPECT_TRUE(a.Automatic);
  EXPECT_EQ(a.Lo, "-3");
  EXPECT_EQ(a.Hi, "3");
  ColorRangeSetting fixed;
  fixed.Fixed = true;
  fixed.Lo = 0.25;
  fixed.Hi = 1.5;
  const ColorRangeBoxes f = ColorRangeBoxesFor(fixed, shown, ",");
  EXPECT_FALSE(f.Automatic);
  EXPECT_EQ(f.Lo, "0,25");
  EXPECT_EQ(f.Hi, "1,5");
  // What is shown reads back as the same setting.
  const ColorRangeSetting again = ReadColorRangeBoxes(f, fixed, ",");
  EXPECT_DOUBLE_EQ(again.Lo, 0.25);
  EXPECT_DOUBLE_EQ(again.Hi, 1.5);
}

} // namespace
