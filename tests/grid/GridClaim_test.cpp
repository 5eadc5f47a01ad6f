// A grid claim checked against what the data file can hold: asked about only when
// the file could not hold a tenth of the points and the cells would be large.
#include "grid/GridClaim.h"

#include <gtest/gtest.h>

#include <string>

using namespace psiview;

namespace {

TEST(PointsFileCanHold, TwoBytesPerNumber) {
  EXPECT_EQ(PointsFileCanHold(0, 3), 0);
  EXPECT_EQ(PointsFileCanHold(1, 1), 1);  // "7"
  EXPECT_EQ(PointsFileCanHold(3, 1), 2);  // "7 8"
  EXPECT_EQ(PointsFileCanHold(11, 3), 2); // "1 2 3 4 5 6"
  EXPECT_EQ(PointsFileCanHold(51, 3), 8);
  EXPECT_EQ(PointsFileCanHold(51, 0), 26); // no columns: as if one
}

struct ClaimCase {
  const char *Name;
  std::int64_t FileBytes;
  std::int32_t PerPoint, Nx, Ny;
  bool Asked;
};

// As on a machine with 64 GB: a quarter of it.
constexpr std::uint64_t kBudget = 16'000'000'000;

class ImplausibleClaim : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(ImplausibleClaim, AskedOnlyWhenFarTooShortAndLarge) {
  const ClaimCase &c = GetParam();
  const auto reason =
      ImplausibleGridClaim("/tmp/tiny.dat", c.FileBytes, c.PerPoint, c.Nx, c.Ny, kBudget);
  EXPECT_EQ(reason.has_value(), c.Asked);
}

// 1e9 bytes of cells are 125e6 points of 8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, ImplausibleClaim,
    ::testing::Values(ClaimCase{"TinyFileHugeGrid", 51, 3, 20000, 20000, true},
                      ClaimCase{"TinyFileSmallGrid", 51, 3, 1000, 1000, false},
                      ClaimCase{"JustUnderOneGigabyte", 51, 1, 125000, 1000, false},
                      ClaimCase{"JustOverOneGigabyte", 51, 1, 125001, 1000, true},
                      // 4e7 bytes hold 2e7 single numbers: a tenth of 2e8 points.
                      ClaimCase{"HoldsATenth", 40'000'000, 1, 20000, 10000, false},
                      ClaimCase{"HoldsLessThanATenth", 39'999'990, 1, 20000, 10000, true},
                      ClaimCase{"RealFileOfItsGrid", 3'100'000'000, 3, 10000, 10000, false},
                      ClaimCase{"NegativeCountsClaimNothing", 0, 3, -20000, 20000, false},
                      // Beyond the budget: not asked, refused by the allocation.
                      ClaimCase{"JustUnderTheBudget", 51, 1, 2'000'000, 1000, true},
                      ClaimCase{"BeyondTheBudget", 51, 1, 2'000'001, 1000, false},
                      // Cells of 2.3e18 points: their bytes pass 64 bits, far beyond.
                      ClaimCase{"BytesBeyond64Bits", 51, 1, 1'518'500'250, 1'518'500'251, false}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(ImplausibleClaim, ReasonNamesFileCountsAndMemory) {
  const auto reason = ImplausibleGridClaim("/data/run/tiny.dat", 51, 3, 20000, 20000, kBudget);
  ASSERT_TRUE(reason.has_value());
  EXPECT_EQ(*reason, "Plik tiny.dat (51 bajtów) pomieści najwyżej 8 punktów, a siatka 20000 x "
                     "20000 ma ich 400000000; pamięć na nie zajmie 3,2 GB.");
}

} // namespace
