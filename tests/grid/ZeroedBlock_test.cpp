// Zeroed blocks: every byte zero and writable whatever the size, large ones mapped
// in whole huge pages from a huge-page boundary, moves that hand the block on, and a
// block that cannot be had reported as null rather than granted.
#include "grid/ZeroedBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

using namespace psiview;

namespace {

constexpr std::size_t kHuge = std::size_t{2} << 20;

struct SizeCase {
  std::size_t bytes;
  bool mapped; // straight from the kernel
};

class ZeroedBlockSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ZeroedBlockSizes, ZeroWritableAndMappedInWholeHugePages) {
  const SizeCase c = GetParam();
  ZeroedBlock block(c.bytes);
  ASSERT_NE(block.Data(), nullptr);
  auto *bytes = static_cast<unsigned char *>(block.Data());
  const std::size_t n = std::max<std::size_t>(c.bytes, 1);
  EXPECT_TRUE(std::all_of(bytes, bytes + n, [](unsigned char b) { return b == 0; }));
  std::memset(bytes, 0xA5, n); // every byte asked for is there to be written
  EXPECT_EQ(bytes[n - 1], 0xA5);
  if (c.mapped) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.Data()) % kHuge, 0u);
    EXPECT_GE(block.Mapped(), c.bytes);
    EXPECT_LT(block.Mapped(), c.bytes + kHuge);
    EXPECT_EQ(block.Mapped() % kHuge, 0u);
  } else {
    EXPECT_EQ(block.Mapped(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(ZeroedBlock, ZeroedBlockSizes,
                         ::testing::Values(SizeCase{0, false}, SizeCase{1, false},
                                           SizeCase{4097, false}, SizeCase{kHuge - 1, false},
                                           SizeCase{kHuge, true}, SizeCase{kHuge + 1, true},
                                           SizeCase{5 * kHuge + 12345, true}));

TEST(ZeroedBlock, MovesHandTheBlockOn) {
  for (const std::size_t bytes : {std::size_t{100}, 3 * kHuge}) {
    ZeroedBlock a(bytes);
    void *const data = a.Data();
    const std::size_t mapped = a.Mapped();
    ASSERT_NE(data, nullptr);
    ZeroedBlock b(std::move(a));
    EXPECT_EQ(b.Data(), data);
    EXPECT_EQ(b.Mapped(), mapped);
    EXPECT_EQ(a.Data(), nullptr); // NOLINT(bugprone-use-after-move): moved-from is empty
    ZeroedBlock c(bytes);
    c = std::move(b);
    EXPECT_EQ(c.Data(), data);
    EXPECT_EQ(b.Data(), nullptr); // NOLINT(bugprone-use-after-move)
    static_cast<char *>(c.Data())[bytes - 1] = 1;
  }
}

TEST(ZeroedBlock, ABlockThatCannotBeHadIsNull) {
  for (const std::size_t bytes : {SIZE_MAX, SIZE_MAX - kHuge, SIZE_MAX / 2}) {
    const ZeroedBlock block(bytes);
    EXPECT_EQ(block.Data(), nullptr) << bytes;
    EXPECT_EQ(block.Mapped(), 0u) << bytes;
  }
}

} // namespace
