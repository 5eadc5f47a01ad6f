/*
 * Checks how the text of a dialog box becomes a number, through BoxToFloat and BoxToInt. Accepted
 * texts are compared with their expected values, and refused ones must throw PsiError with an
 * exact Polish message. That message has one form for an empty box and one for bad content, and
 * both are worded differently when the caller passes the box's name.
 */
#include "dialogs/BoxNumbers.h"
#include "grid/PsiError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace psiview;

namespace {

struct FloatCase {
  const char *text;
  const char *separator;
  double expected;
};

class BoxToFloatAccepts : public ::testing::TestWithParam<FloatCase> {};

TEST_P(BoxToFloatAccepts, ReadsTheNumber) {
  const FloatCase &c = GetParam();
  EXPECT_DOUBLE_EQ(BoxToFloat(c.text, c.separator), c.expected) << c.text;
}

// Surrounding spaces, a leading plus, an exponent and a missing digit on one side of the separator
// (",5" or "5.") are all accepted.
INSTANTIATE_TEST_SUITE_P(
    Numbers, BoxToFloatAccepts,
    ::testing::Values(FloatCase{"-12", ".", -12.0}, FloatCase{"2.9", ".", 2.9},
                      FloatCase{"2,9", ",", 2.9}, FloatCase{"  100.5 ", ".", 100.5},
                      FloatCase{"+3", ".", 3.0}, FloatCase{"1.5E-6", ".", 1.5e-6},
                      FloatCase{"1E16", ".", 1e16}, FloatCase{"-2,5e+2", ",", -250.0},
                      FloatCase{",5", ",", 0.5}, FloatCase{"5.", ".", 5.0},
                      FloatCase{"0", ".", 0.0}));

struct BadCase {
  const char *text;
  const char *separator;
};

class BoxToFloatRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(BoxToFloatRejects, ThrowsWithTheTextQuoted) {
  const BadCase &c = GetParam();
  try {
    BoxToFloat(c.text, c.separator);
    FAIL() << "accepted '" << c.text << "'";
  } catch (const PsiError &e) {
    const bool blank = std::string(c.text).find_first_not_of(' ') == std::string::npos;
    EXPECT_EQ(std::string(e.what()),
              blank ? "Pole jest puste, a powinno zawierać liczbę."
                    : "'" + std::string(c.text) + "' nie jest poprawną liczbą");
  }
}

// The other locale's separator must be refused, not taken as the end of the number: "2.5" with a
// comma separator must not read as 2. "1e999" has the right form but overflows a double.
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, BoxToFloatRejects,
    ::testing::Values(BadCase{"", "."}, BadCase{"   ", "."}, BadCase{"abc", "."},
                      BadCase{"2.5", ","}, BadCase{"2,5", "."}, BadCase{"inf", "."},
                      BadCase{"nan", "."}, BadCase{"-", "."}, BadCase{"+-5", "."},
                      BadCase{"--5", "."}, BadCase{"1e", "."}, BadCase{"1e999", "."},
                      BadCase{"1.2.3", "."}, BadCase{"5-3", "."}, BadCase{"- 5", "."},
                      BadCase{"0x10", "."}, BadCase{"e5", "."}));

TEST(BoxToInt, ReadsWholeNumbers) {
  EXPECT_EQ(BoxToInt("101"), 101);
  EXPECT_EQ(BoxToInt(" -7 "), -7);
  EXPECT_EQ(BoxToInt("+51"), 51);
  EXPECT_EQ(BoxToInt("2147483647"), 2147483647);
}

TEST(BoxToInt, RejectsWhatIsNoWholeNumber) {
  // A fraction or an exponent is refused even where the value is whole, as in "1e3". 2147483648 is
  // one more than the largest value accepted above.
  for (const char *text : {"", "100.5", "1e3", "abc", "2147483648", "+-1", "1 2", "-"}) {
    try {
      BoxToInt(text);
      // Unlike FAIL, this does not leave the test, so the remaining texts are still tried.
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const PsiError &e) {
      EXPECT_EQ(std::string(e.what()),
                *text == '\0' ? std::string("Pole jest puste, a powinno zawierać liczbę całkowitą.")
                              : "'" + std::string(text) + "' nie jest poprawną liczbą całkowitą");
    }
  }
}

// A named box is named; its content is quoted short and printable.
TEST(BoxNumbers, MessagesNameTheBox) {
  const auto message = [](const std::function<void()> &f) {
    try {
      f();
    } catch (const PsiError &e) {
      return std::string(e.what());
    }
    return std::string("(no error)");
  };
  EXPECT_EQ(message([] { BoxToFloat("", ".", "Krok"); }),
            "Pole „Krok” jest puste, a powinno zawierać liczbę.");
  EXPECT_EQ(message([] { BoxToFloat("a\tb", ".", "Krok"); }),
            "Pole „Krok” zawiera 'a\\tb', co nie jest poprawną liczbą.");
  EXPECT_EQ(message([] { BoxToInt(" ", "nx"); }),
            "Pole „nx” jest puste, a powinno zawierać liczbę całkowitą.");
  // The content is 52 characters long; the message quotes the first 40 and an ellipsis.
  EXPECT_EQ(message([] { BoxToInt(std::string(50, '1') + ".5", "nx"); }),
            "Pole „nx” zawiera '" + std::string(40, '1') +
                "…', co nie jest poprawną liczbą "
                "całkowitą.");
}

} // namespace
