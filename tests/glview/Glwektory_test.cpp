// The 3-vector helpers against hand-worked examples.
#include "glview/Glwektory.h"

#include <gtest/gtest.h>

using namespace psiview;

namespace {

// Compares a vector component by component with gtest's float tolerance of 4 units in the last
// place, which fails on NaN. The tests below use it to pin down the argument order, handedness and
// zero-length behaviour of the vector helpers. These write into a vector supplied by the caller,
// and a triangle normal combines edge differences, a cross product and scaling to unit length.
void ExpectVec(const Vec3 &v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}

TEST(Glwektory, VectorDiffSubtractsFirstFromSecond) {
  Vec3 out;
  Vec3 &result = VectorDiff({1, 2, 3}, {4, 6, 8}, out);
  EXPECT_EQ(&result, &out);
  ExpectVec(out, 3, 4, 5);
}

struct CrossCase {
  Vec3 u, v, expected;
};

class CrossProductTest : public testing::TestWithParam<CrossCase> {};

TEST_P(CrossProductTest, IsRightHanded) {
  Vec3 out;
  CrossProduct(GetParam().u, GetParam().v, out);
  ExpectVec(out, GetParam().expected.x, GetParam().expected.y, GetParam().expected.z);
}

// Swapping the operands flips the sign, as the first two cases show. Parallel vectors give zero.
INSTANTIATE_TEST_SUITE_P(Cases, CrossProductTest,
                         testing::Values(CrossCase{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                         CrossCase{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
                                         CrossCase{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
                                         CrossCase{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                         CrossCase{{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
                                         CrossCase{{2, 0, 0}, {4, 0, 0}, {0, 0, 0}}));

TEST(Glwektory, NormalizeWorksInPlace) {
  Vec3 v{3, 4, 0};
  Vec3 &result = Normalize(v);
  EXPECT_EQ(&result, &v);
  ExpectVec(v, 0.6f, 0.8f, 0.0f);
}

// Dividing by the zero length would give NaN in each component.
TEST(Glwektory, NormalizeOfZeroVectorLeavesItUnchanged) {
  Vec3 v{0, 0, 0};
  Normalize(v);
  ExpectVec(v, 0, 0, 0);
}

// Corners running counter-clockwise as seen from +z give a normal towards +z; swapping the last
// two reverses it.
TEST(Glwektory, TriangleNormalFollowsWinding) {
  Vec3 out;
  TriangleNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, out);
  ExpectVec(out, 0, 0, 1);
  TriangleNormal({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, out);
  ExpectVec(out, 0, 0, -1);
}

// The edges (2, 0, 0) and (0, 0, -3) have the cross product (0, 6, 0), which is scaled to length
// 1.
TEST(Glwektory, TriangleNormalIsUnitLength) {
  Vec3 out;
  TriangleNormal({0, 0, 0}, {2, 0, 0}, {0, 0, -3}, out);
  ExpectVec(out, 0, 1, 0);
}

TEST(Glwektory, CollinearPointsGiveZeroNormalWithoutNaN) {
  Vec3 out;
  TriangleNormal({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, out);
  ExpectVec(out, 0, 0, 0);
}

} // namespace
