// The byte-to-character table of the bitmap fonts.
#include "glview/AnsiWestern.h"

#include <gtest/gtest.h>

#include <set>

using namespace psiview;

namespace {

struct CodeCase {
  unsigned char Code;
  char16_t Expected;
};

class AnsiWestern : public testing::TestWithParam<CodeCase> {};

TEST_P(AnsiWestern, MapsTheByteToItsCharacter) {
  EXPECT_EQ(static_cast<int>(AnsiWesternChar(GetParam().Code)),
            static_cast<int>(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(Table, AnsiWestern,
                         testing::Values(CodeCase{0x00, 0x0000}, CodeCase{0x0A, 0x000A},
                                         CodeCase{0x41, u'A'}, CodeCase{0x7F, 0x007F},
                                         // The code page's own characters in 128..159.
                                         CodeCase{0x80, u'\u20AC'}, // euro sign
                                         CodeCase{0x82, u'\u201A'}, // single low quote
                                         CodeCase{0x84, u'\u201E'}, // double low quote
                                         CodeCase{0x85, u'\u2026'}, // ellipsis
                                         CodeCase{0x89, u'\u2030'}, // per mille
                                         CodeCase{0x8A, u'\u0160'}, // S caron
                                         CodeCase{0x8E, u'\u017D'}, // Z caron
                                         CodeCase{0x91, u'\u2018'}, // left single quote
                                         CodeCase{0x94, u'\u201D'}, // right double quote
                                         CodeCase{0x96, u'\u2013'}, // en dash
                                         CodeCase{0x97, u'\u2014'}, // em dash
                                         CodeCase{0x99, u'\u2122'}, // trade mark
                                         CodeCase{0x9F, u'\u0178'}, // Y diaeresis
                                         // Undefined there: the control character of that value.
                                         CodeCase{0x81, 0x0081}, CodeCase{0x8D, 0x008D},
                                         CodeCase{0x8F, 0x008F}, CodeCase{0x90, 0x0090},
                                         CodeCase{0x9D, 0x009D},
                                         // Latin-1 from 160 on.
                                         CodeCase{0xA0, 0x00A0}, CodeCase{0xB1, u'\u00B1'},
                                         CodeCase{0xE9, u'\u00E9'}, CodeCase{0xFF, u'\u00FF'}),
                         [](const auto &info) { return "Code" + std::to_string(info.param.Code); });

// 256 codes give 256 different characters: no two bytes draw the same glyph.
TEST(AnsiWesternTable, IsOneToOne) {
  std::set<char16_t> seen;
  for (int code = 0; code < 256; ++code)
    seen.insert(AnsiWesternChar(static_cast<unsigned char>(code)));
  EXPECT_EQ(seen.size(), 256u);
}

TEST(AnsiWesternBytes, WritesTheCodePagesBytesAndMarksTheRest) {
  EXPECT_EQ(AnsiWesternBytes(u"psi.dat"), "psi.dat");
  EXPECT_EQ(AnsiWesternBytes(u"caf\u00E9 \u20AC"), "caf\xE9 \x80");
  EXPECT_EQ(AnsiWesternBytes(u"\u0142\u00F3d\u017A.dat"), "?\xF3"
                                                          "d?.dat")
      << "l and z with strokes and dots are not in the code page";
  EXPECT_EQ(AnsiWesternBytes(u""), "");
}

} // namespace
