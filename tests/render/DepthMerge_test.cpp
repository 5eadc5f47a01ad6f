#include "render/DepthMerge.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

using namespace psiview::render;

namespace {

// One pixel at a time: what the first picture holds, what a later one offers, and
// which of the two the pixel keeps (GL_LESS: strictly nearer wins, ties keep the first).
TEST(DepthMerge, AStrictlyNearerLaterPixelWinsAndTiesKeepTheFirst) {
  const struct {
    float First, Later;
    bool LaterWins;
  } cases[] = {
      {1.0f, 0.5f, true},        {0.5f, 1.0f, false},
      {0.5f, 0.5f, false},       {1.0f, 1.0f, false}, // both cleared: the first's colour stays
      {0.25f, 0.2499999f, true}, {0.0f, 0.0f, false},
  };
  for (const auto &c : cases) {
    std::array<std::uint8_t, 4> rgba{1, 2, 3, 4};
    std::array<float, 1> depth{c.First};
    const std::array<std::uint8_t, 4> laterRgba{9, 8, 7, 6};
    const std::array<float, 1> laterDepth{c.Later};
    ASSERT_TRUE(MergeByDepth({rgba, depth}, {laterRgba, laterDepth}));
    EXPECT_EQ(rgba, c.LaterWins ? laterRgba : (std::array<std::uint8_t, 4>{1, 2, 3, 4}))
        << c.First << " then " << c.Later;
    EXPECT_EQ(depth[0], c.LaterWins ? c.Later : c.First);
  }
}

// Three pictures merged in turn give, pixel by pixel, the nearest, the first of equals.
TEST(DepthMerge, PicturesMergedInOrderKeepTheNearestAndTheFirstOfEquals) {
  std::array<std::uint8_t, 12> rgba{};
  std::array<float, 3> depth{1.0f, 0.5f, 0.5f};
  const std::array<std::uint8_t, 12> b{10, 10, 10, 10, 11, 11, 11, 11, 12, 12, 12, 12};
  const std::array<float, 3> bDepth{0.7f, 0.6f, 0.4f};
  const std::array<std::uint8_t, 12> c{20, 20, 20, 20, 21, 21, 21, 21, 22, 22, 22, 22};
  const std::array<float, 3> cDepth{0.7f, 0.3f, 0.4f};
  ASSERT_TRUE(MergeByDepth({rgba, depth}, {b, bDepth}));
  ASSERT_TRUE(MergeByDepth({rgba, depth}, {c, cDepth}));
  EXPECT_EQ(rgba, (std::array<std::uint8_t, 12>{10, 10, 10, 10, 21, 21, 21, 21, 12, 12, 12, 12}));
  EXPECT_EQ(depth, (std::array<float, 3>{0.7f, 0.3f, 0.4f}));
}

TEST(DepthMerge, PicturesOfDifferentSizesAreRefusedUntouched) {
  std::array<std::uint8_t, 8> rgba{};
  std::array<float, 2> depth{1.0f, 1.0f};
  const std::array<std::uint8_t, 4> small{5, 5, 5, 5};
  const std::array<float, 1> smallDepth{0.0f};
  EXPECT_FALSE(MergeByDepth({rgba, depth}, {small, smallDepth}));
  EXPECT_EQ(depth, (std::array<float, 2>{1.0f, 1.0f}));
}

} // namespace
