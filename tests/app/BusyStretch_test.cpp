// Keys typed while the window's thread was held by work are told from keys typed to
// a free window, by the heartbeat's lateness.
#include "app/BusyStretch.h"

#include <gtest/gtest.h>

using namespace psiview;

namespace {

// Ticks every kTickMs from `from` up to and including `to`.
void TickEvenly(BusyStretch &b, std::int64_t from, std::int64_t to) {
  for (std::int64_t t = from; t <= to; t += BusyStretch::kTickMs)
    b.Tick(t);
}

struct KeyCase {
  const char *Name;
  std::int64_t HeldFor;  // the thread was held this long from t = 1000 (0: never)
  bool TickAfter;        // the late tick came before the key
  std::int64_t KeyAfter; // the key arrives this long after the thread is free again
  bool Fresh;
};

void PrintTo(const KeyCase &c, std::ostream *os) {
  *os << c.Name;
}

class KeyFreshness : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyFreshness, FollowsTheHeartbeat) {
  const KeyCase &c = GetParam();
  BusyStretch b(0);
  TickEvenly(b, 100, 1000);
  const std::int64_t free = 1000 + c.HeldFor;
  if (c.TickAfter)
    b.Tick(free); // the late tick is handled first
  if (c.KeyAfter > 0)
    TickEvenly(b, free + BusyStretch::kTickMs, free + c.KeyAfter);
  EXPECT_EQ(b.KeyIsFresh(free + c.KeyAfter), c.Fresh);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyFreshness,
                         testing::Values(KeyCase{"FreeWindow", 0, true, 50, true},
                                         KeyCase{"ShortPauseIsNoWork", 300, true, 0, true},
                                         KeyCase{"QueuedBeforeTheLateTick", 2000, false, 0, false},
                                         KeyCase{"QueuedAfterTheLateTick", 2000, true, 0, false},
                                         KeyCase{"JustAfterTheWork", 2000, true, 900, false},
                                         KeyCase{"ASecondAfterTheWork", 2000, true, 1100, true}),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace
