// Quoting file or box content in a message: short, printable, whole.
#include "grid/QuotedExcerpt.h"

#include <gtest/gtest.h>

#include <string>

using namespace psiview;

namespace {

struct ExcerptCase {
  const char *Name;
  std::string Text;
  std::string Expected;
};

class QuotedExcerptTable : public ::testing::TestWithParam<ExcerptCase> {};

TEST_P(QuotedExcerptTable, QuotesAsExpected) {
  EXPECT_EQ(QuotedExcerpt(GetParam().Text), GetParam().Expected);
}

// Exactly as many characters as an excerpt keeps; one more brings the ellipsis.
const std::string k40(40, 'a');

// The limit counts characters, not bytes, and the ellipsis comes on top of the 40 kept. The NUL
// row passes its length 3 explicitly, since a plain C string would end at the NUL. Bytes that form
// no valid UTF-8 are escaped one by one, including the overlong pair C0 AF, while a valid but
// unprintable character has both its bytes escaped.
INSTANTIATE_TEST_SUITE_P(
    Table, QuotedExcerptTable,
    ::testing::Values(ExcerptCase{"Empty", "", "''"}, ExcerptCase{"Short", "five", "'five'"},
                      ExcerptCase{"FortyFit", k40, "'" + k40 + "'"},
                      ExcerptCase{"FortyOneCut", k40 + "b", "'" + k40 + "…'"},
                      ExcerptCase{"HugeCut", std::string(10 << 20, '7'),
                                  "'" + std::string(40, '7') + "…'"},
                      ExcerptCase{"NulDoesNotEndIt", std::string("1\0002", 3), "'1\\02'"},
                      ExcerptCase{"Controls", "a\tb\nc\rd\x1b\x7f", "'a\\tb\\nc\\rd\\x1B\\x7F'"},
                      ExcerptCase{"PolishIsOneCharEach", "źdźbło", "'źdźbło'"},
                      ExcerptCase{"PolishCountsAsChars", std::string(40, 'x') + "ą",
                                  "'" + std::string(40, 'x') + "…'"},
                      ExcerptCase{"BrokenUtf8Escaped", "a\xC5z\xFF", "'a\\xC5z\\xFF'"},
                      ExcerptCase{"OverlongUtf8Escaped", "\xC0\xAF", "'\\xC0\\xAF'"},
                      ExcerptCase{"C1ControlEscaped", "\xC2\x85", "'\\xC2\\x85'"}),
    [](const auto &info) { return std::string(info.param.Name); });

// Each escaped character uses up one of the 40 places however wide it prints: 100 NULs leave 40
// escapes, 80 printed characters, before the ellipsis.
TEST(QuotedExcerpt, EscapesCountTowardsTheLimit) {
  std::string escapes;
  for (int i = 0; i < 40; ++i)
    escapes += "\\0";
  EXPECT_EQ(QuotedExcerpt(std::string(100, '\0')), "'" + escapes + "…'");
}

} // namespace
