// Batches filled on helpers and used in order: each use sees its own batch's fill,
// no slot is refilled before it was used, every batch once; with threads refused,
// and with a fill or a use that throws (no hang, the error comes back).
#include "plot/PipelinedBatches.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

using namespace psiview;

namespace {

ThreadStarter Allowing(int allowed, std::atomic<int> &asked) {
  return [allowed, &asked](std::function<void()> body) {
    if (asked++ >= allowed)
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::thread(std::move(body));
  };
}

struct PipeCase {
  const char *Name;
  std::size_t Batches, Slots;
  unsigned Helpers;
  int Allowed; // threads the starter grants
};

class PipelineOrder : public ::testing::TestWithParam<PipeCase> {};

TEST_P(PipelineOrder, EachUseSeesItsOwnFillInOrder) {
  const PipeCase &c = GetParam();
  std::vector<long> slot(c.Slots, -1); // the batch a slot holds
  std::vector<long> lastUse(c.Slots, -1);
  std::vector<int> fills(c.Batches, 0);
  std::vector<std::size_t> used;
  std::mutex lock;
  bool refilledEarly = false;
  std::atomic<int> asked{0};
  RunPipelinedBatches(
      c.Batches, c.Slots, c.Helpers,
      [&](std::size_t b, std::size_t s) {
        const std::lock_guard<std::mutex> hold(lock);
        // The batch this slot held before must have been used.
        if (slot[s] != lastUse[s])
          refilledEarly = true;
        slot[s] = static_cast<long>(b);
        ++fills[b];
      },
      [&](std::size_t b, std::size_t s) {
        {
          const std::lock_guard<std::mutex> hold(lock);
          EXPECT_EQ(slot[s], static_cast<long>(b)) << c.Name << ": batch " << b;
          lastUse[s] = static_cast<long>(b);
          used.push_back(b);
        }
        // A slow use, so that the helpers run ahead as far as they may.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      },
      Allowing(c.Allowed, asked));
  EXPECT_FALSE(refilledEarly) << c.Name;
  ASSERT_EQ(used.size(), c.Batches) << c.Name;
  for (std::size_t b = 0; b < c.Batches; ++b) {
    EXPECT_EQ(used[b], b) << c.Name;
    EXPECT_EQ(fills[b], 1) << c.Name << ": batch " << b;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PipelineOrder,
                         ::testing::Values(PipeCase{"three helpers, five slots", 60, 5, 3, 99},
                                           PipeCase{"one helper, two slots", 30, 2, 1, 99},
                                           PipeCase{"helpers refused but one", 30, 4, 3, 1},
                                           PipeCase{"every thread refused", 20, 4, 3, 0},
                                           PipeCase{"no helpers asked", 10, 4, 0, 99},
                                           PipeCase{"one batch", 1, 4, 3, 99},
                                           PipeCase{"no batch", 0, 4, 3, 99}));

struct ThrowCase {
  const char *Name;
  bool InFill; // else in the use
};

class PipelineErrors : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(PipelineErrors, TheErrorComesBackAndNoLaterBatchIsUsed) {
  const ThrowCase &c = GetParam();
  constexpr std::size_t kFailing = 7;
  std::atomic<std::size_t> uses{0};
  std::atomic<bool> usedLater{false};
  auto fill = [&](std::size_t b, std::size_t) {
    if (c.InFill && b == kFailing)
      throw std::runtime_error("fill");
  };
  auto use = [&](std::size_t b, std::size_t) {
    if (b >= kFailing && c.InFill)
      usedLater = true;
    if (!c.InFill && b == kFailing)
      throw std::runtime_error("use");
    ++uses;
  };
  EXPECT_THROW(RunPipelinedBatches(40, 4, 3, fill, use), std::runtime_error) << c.Name;
  EXPECT_FALSE(usedLater) << c.Name;
  // A failed fill stops the uses at once, filled batches before it or not.
  if (c.InFill)
    EXPECT_LE(uses.load(), kFailing) << c.Name;
  else
    EXPECT_EQ(uses.load(), kFailing) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PipelineErrors,
                         ::testing::Values(ThrowCase{"a fill throws", true},
                                           ThrowCase{"a use throws", false}));

} // namespace
