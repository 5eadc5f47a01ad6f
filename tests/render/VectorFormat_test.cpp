/*
 * Checks the text side of vector export: choosing a format from a path, escaping strings for that
 * format, and placing a base64 PNG inside SVG markup. The functions are tested apart, on literal
 * strings, with no file written.
 */
#include "render/VectorFormat.h"

#include <gtest/gtest.h>

#include <string>

using namespace psiview;

namespace {

TEST(VectorFormat, TheSuffixChoosesWhateverItsCase) {
  const struct {
    const char *Path;
    VectorFormat Format;
  } cases[] = {{"a.pdf", VectorFormat::Pdf},      {"dir.x/B.PDF", VectorFormat::Pdf},
               {"c.svg", VectorFormat::Svg},      {"d.Eps", VectorFormat::Eps},
               {"e.png", VectorFormat::None},     {"pdf", VectorFormat::None},
               {"f.pdf.png", VectorFormat::None}, {"", VectorFormat::None}};
  for (const auto &c : cases)
    EXPECT_EQ(VectorFormatOf(c.Path), c.Format) << c.Path;
}

TEST(VectorText, SvgGetsEntitiesAndUtf8) {
  EXPECT_EQ(VectorText("a<=0 & \"b\"", VectorFormat::Svg), "a&lt;=0 &amp; &quot;b&quot;");
  // The code page's o acute and euro sign.
  EXPECT_EQ(VectorText("punkt\xf3w \x80", VectorFormat::Svg), "punkt\xc3\xb3w \xe2\x82\xac");
  // XML would allow a tab, but it is replaced like other control characters.
  EXPECT_EQ(VectorText("x\ty", VectorFormat::Svg), "x?y");
}

TEST(VectorText, PdfAndEpsEscapeTheirStringDelimiters) {
  for (VectorFormat f : {VectorFormat::Pdf, VectorFormat::Eps}) {
    // Parentheses delimit strings in both formats and the backslash starts an escape, so these get
    // a backslash in front; other bytes stay in the code page.
    EXPECT_EQ(VectorText("psi(1).dat: a\\b", f), "psi\\(1\\).dat: a\\\\b");
    EXPECT_EQ(VectorText("<= 0", f), "<= 0");
    EXPECT_EQ(VectorText("punkt\xf3w", f), "punkt\xf3w");
  }
}

TEST(EmbedSvgImage, GoesWhereTheFirstGroupOpens) {
  const std::string svg = "<svg>\n<polygon/>\n<g>\n<text>1</text>\n</g>\n</svg>\n";
  const std::string out = EmbedSvgImage(svg, "QUJD", 4, 3);
  EXPECT_EQ(out, "<svg>\n<polygon/>\n<g>\n<image x=\"0\" y=\"0\" width=\"4\" height=\"3\" "
                 "preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,QUJD\"/>\n"
                 "<text>1</text>\n</g>\n</svg>\n");
  // Without a group the image is still inserted; text that is not SVG comes back unchanged.
  EXPECT_NE(EmbedSvgImage("<svg>\n</svg>\n", "QQ", 1, 1).find("<image"), std::string::npos);
  EXPECT_EQ(EmbedSvgImage("not svg", "QQ", 1, 1), "not svg");
}

} // namespace
