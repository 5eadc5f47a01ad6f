// Bitmap text through the font lists, drawn by Mesa into a real window and read back.
#include "TestVistor.h"

#include "glview/Glnapisy.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace psiview;

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 120;
constexpr GLuint kCallersBase = 7;

class GlnapisyGl : public testing::Test {
protected:
  void SetUp() override {
    if (!GlContextAvailable())
      PSIVIEW_GTEST_NO_GL(kNoGl);
    view = std::make_unique<TestVistor>();
    view->resize(kWidth, kHeight);
    ASSERT_TRUE(ShowAndExpose(*view));
    ASSERT_TRUE(view->HasContext());
  }

  // One frame with `print` run in window coordinates: raster position at a quarter
  // of the width on the middle row, white, unlit; the list base of the caller is 7.
  QImage Frame(const std::function<void()> &print) {
    view->OnOverlay = [&] {
      glMatrixMode(GL_PROJECTION);
      glPushMatrix();
      glLoadIdentity();
      glDisable(GL_LIGHTING);
      glColor3f(1, 1, 1);
      glRasterPos2f(-0.5f, 0.0f);
      glListBase(kCallersBase);
      print();
      glGetIntegerv(GL_LIST_BASE, &listBaseAfter);
      glGetFloatv(GL_CURRENT_RASTER_POSITION, rasterAfter);
      glEnable(GL_LIGHTING);
      glPopMatrix();
      glMatrixMode(GL_MODELVIEW);
    };
    return view->GrabFrame();
  }

  std::unique_ptr<TestVistor> view;
  GLint listBaseAfter = 0;
  float rasterAfter[4] = {};
};

struct Ink {
  int count = 0;
  QRect box;
};

Ink LitPixels(const QImage &frame) {
  Ink ink;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      if (frame.pixelColor(x, y).red() > 128) {
        ++ink.count;
        ink.box |= QRect(x, y, 1, 1);
      }
  return ink;
}

TEST_F(GlnapisyGl, FormatsLikePrintfAndDrawsAtTheRasterPosition) {
  const QImage printed = Frame([&] { PrintText(view->FontBase, "%4.2e", 12345.678); });
  EXPECT_EQ(listBaseAfter, static_cast<GLint>(kCallersBase));
  const Ink ink = LitPixels(printed);
  ASSERT_GT(ink.count, 40);
  // The text starts at the raster position (x = 60, baseline on row 60 from the
  // bottom) and runs one line to the right: 8 glyphs of a 14-pixel font.
  EXPECT_GE(ink.box.left(), kWidth / 4 - 2);
  EXPECT_LE(ink.box.left(), kWidth / 4 + 4);
  EXPECT_GE(ink.box.top(), kHeight / 2 - 16);
  EXPECT_LE(ink.box.bottom(), kHeight / 2 + 5);
  EXPECT_GT(ink.box.width(), 8 * 5);
  EXPECT_LT(ink.box.width(), 8 * 12);
  // It is the printf conversion that was drawn.
  EXPECT_EQ(printed, Frame([&] { PrintText(view->FontBase, "1.23e+04"); }));
  EXPECT_NE(printed, Frame([&] { PrintText(view->FontBase, "1.24e+04"); }));
}

TEST_F(GlnapisyGl, NullFormatDrawsNothingAndKeepsTheListBase) {
  const char *none = nullptr;
  const QImage frame = Frame([&] { PrintText(view->FontBase, none); });
  EXPECT_EQ(LitPixels(frame).count, 0);
  EXPECT_EQ(listBaseAfter, static_cast<GLint>(kCallersBase));
  EXPECT_FLOAT_EQ(rasterAfter[0], kWidth / 4.0f); // not advanced
}

TEST_F(GlnapisyGl, EveryByteAdvancesControlCodesWithoutInk) {
  float start = 0;
  Frame([&] { PrintText(view->FontBase, "%s", ""); });
  start = rasterAfter[0];
  Frame([&] { PrintText(view->FontBase, "W"); });
  const float advance = rasterAfter[0] - start;
  EXPECT_GE(advance, 6.0f);
  const QImage control = Frame([&] { PrintText(view->FontBase, "\x01\x7f"); });
  EXPECT_EQ(LitPixels(control).count, 0);
  EXPECT_GT(rasterAfter[0], start);
  for (int code : {0, 1, 10, 32, 65, 127, 160, 233, 255})
    EXPECT_TRUE(glIsList(view->FontBase + code)) << code;
}

TEST_F(GlnapisyGl, LatinOneLettersHaveInk) {
  const QImage frame = Frame([&] { PrintText(view->FontBase, "\xe9\xf3\xb1"); }); // é ó ±
  EXPECT_GT(LitPixels(frame).count, 10);
}

// Codes 128 to 159 are the ANSI Western characters (euro sign, quotes, dashes,
// letters with a caron), not control codes; the five codes it leaves undefined draw
// nothing but advance.
TEST_F(GlnapisyGl, AnsiWesternCodesHaveInk) {
  for (unsigned char code = 0x80; code <= 0x9F; ++code) {
    const char text[2] = {static_cast<char>(code), 0};
    const float start = kWidth / 4.0f;
    const int ink = LitPixels(Frame([&] { PrintText(view->FontBase, "%s", text); })).count;
    const bool undefined =
        code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
    if (undefined)
      EXPECT_EQ(ink, 0) << int(code);
    else
      EXPECT_GT(ink, 2) << int(code);
    EXPECT_GT(rasterAfter[0], start) << int(code);
  }
  // A letter with a caron is more than its base letter.
  const int s = LitPixels(Frame([&] { PrintText(view->FontBase, "S"); })).count;
  EXPECT_GT(LitPixels(Frame([&] { PrintText(view->FontBase, "\x8a"); })).count, s);
}

TEST_F(GlnapisyGl, LongTextIsCutAt255Characters) {
  const std::string wide(300, 'W');
  Frame([&] { PrintText(view->FontBase, "W"); });
  const float oneGlyph = rasterAfter[0] - kWidth / 4.0f;
  Frame([&] { PrintText(view->FontBase, "%s", wide.c_str()); });
  EXPECT_FLOAT_EQ(rasterAfter[0], kWidth / 4.0f + 255 * oneGlyph);
  EXPECT_EQ(listBaseAfter, static_cast<GLint>(kCallersBase));
}

TEST_F(GlnapisyGl, TwoBlocksAreDisjointAndDeletingOneKeepsTheOther) {
  view->Current();
  const GLuint first = CreateFontLists(view.get(), "Courier New", false, false);
  const GLuint second = CreateFontLists(view.get(), "Courier New", false, true);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_TRUE(first + 256 <= second || second + 256 <= first);
  DeleteFontLists(first);
  EXPECT_FALSE(glIsList(first));
  EXPECT_FALSE(glIsList(first + 255));
  EXPECT_TRUE(glIsList(second + 255));
  const QImage frame = Frame([&] { PrintText(second, "Abc"); });
  EXPECT_GT(LitPixels(frame).count, 10);
  view->Current();
  DeleteFontLists(second);
  EXPECT_FALSE(glIsList(second));
}

TEST_F(GlnapisyGl, BoldDrawsMoreInkThanRegular) {
  view->Current();
  const GLuint regular = CreateFontLists(view.get(), "Courier New", false, false);
  const int bold = LitPixels(Frame([&] { PrintText(view->FontBase, "MMMM"); })).count;
  const int thin = LitPixels(Frame([&] { PrintText(regular, "MMMM"); })).count;
  EXPECT_GT(bold, thin);
  view->Current();
  DeleteFontLists(regular);
}

} // namespace
