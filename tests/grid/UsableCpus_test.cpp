// The CPUs a process may use: affinity mask, cgroup quotas (v1 and v2, with their
// ancestors), and the two combined.
#include "grid/UsableCpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sched.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace psiview;

namespace {

// A Cpus of 0 means that no quota applies, not that no CPU may be used.
struct QuotaCase {
  const char *Text;
  double Cpus;
};

// Malformed text counts as no quota, just like "max": a zero or negative quota, a zero period or a
// third number all give 0. The trailing newline is optional.
TEST(UsableCpus, CpuMaxGivesQuotaOverPeriodAndNothingForMax) {
  const std::vector<QuotaCase> cases = {{"max 100000\n", 0.0},
                                        {"150000 100000\n", 1.5},
                                        {"200000 100000", 2.0},
                                        {"50000 100000", 0.5},
                                        {"", 0.0},
                                        {"garbage", 0.0},
                                        {"0 100000", 0.0},
                                        {"-5 100000", 0.0},
                                        {"100000 0", 0.0},
                                        {"100000 100000 7", 0.0}};
  for (const QuotaCase &c : cases)
    EXPECT_DOUBLE_EQ(QuotaFromCpuMax(c.Text), c.Cpus) << '"' << c.Text << '"';
}

// Version 1 keeps quota and period in two files, so either text may be unusable on its own; both
// cases give 0.
TEST(UsableCpus, CfsQuotaOverPeriodAndNothingForMinusOne) {
  EXPECT_DOUBLE_EQ(QuotaFromCfs("-1\n", "100000\n"), 0.0);
  EXPECT_DOUBLE_EQ(QuotaFromCfs("250000\n", "100000\n"), 2.5);
  EXPECT_DOUBLE_EQ(QuotaFromCfs("50000", "100000"), 0.5);
  EXPECT_DOUBLE_EQ(QuotaFromCfs("", "100000"), 0.0);
  EXPECT_DOUBLE_EQ(QuotaFromCfs("50000", "x"), 0.0);
}

// The quota is rounded up, then capped by the mask, and the result is at least 1: 15 CPUs with
// quota 1.5 give 2, 2 CPUs with quota 8 stay 2, and 4 CPUs with quota 0.5 give 1. A quota of 0
// leaves the mask's count.
TEST(UsableCpus, QuotaRoundsUpAndNeverRaisesTheMask) {
  struct Case {
    unsigned Affinity;
    double Quota;
    unsigned Cpus;
  };
  for (const Case &c : std::vector<Case>{
           {15, 0.0, 15}, {15, 2.0, 2}, {15, 1.5, 2}, {2, 8.0, 2}, {0, 0.0, 1}, {4, 0.5, 1}})
    EXPECT_EQ(CpusWithin(c.Affinity, c.Quota), c.Cpus) << c.Affinity << " " << c.Quota;
}

// A fake /sys/fs/cgroup in a temporary folder.
class CgroupTree : public ::testing::Test {
protected:
  void SetUp() override {
    // Process id and test name keep tests running at the same time out of each other's folders.
    root_ = std::filesystem::temp_directory_path() /
            ("psiview-cgroup-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void Write(const std::string &relative, const std::string &text) {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on file before
    // Quota reads it.
    std::ofstream(path) << text;
  }
  // Takes text in the form of /proc/self/cgroup, one "id:controllers:path" a line, with an empty
  // controller list for version 2.
  double Quota(const std::string &procSelfCgroup) {
    return CgroupCpuQuota(procSelfCgroup, root_.string());
  }

  std::filesystem::path root_;
};

TEST_F(CgroupTree, UnifiedHierarchyTakesTheTightestAncestor) {
  Write("a/cpu.max", "200000 100000\n");
  Write("a/b/cpu.max", "max 100000\n");
  // The group's own 4 CPUs lose to the 2 of its grandparent "a"; the "max" between them limits
  // nothing.
  Write("a/b/c/cpu.max", "400000 100000\n");
  EXPECT_DOUBLE_EQ(Quota("0::/a/b/c\n"), 2.0);
  EXPECT_DOUBLE_EQ(Quota("0::/a/b\n"), 2.0);
  EXPECT_DOUBLE_EQ(Quota("0::/\n"), 0.0);
}

TEST_F(CgroupTree, HybridMountKeepsTheUnifiedTreeUnderItsOwnFolder) {
  Write("unified/job/cpu.max", "300000 100000\n");
  // The path /job is found below "unified", and the version 1 line, which has no quota files here,
  // does not hide its 3 CPUs.
  EXPECT_DOUBLE_EQ(Quota("1:cpu:/\n0::/job\n"), 3.0);
}

TEST_F(CgroupTree, VersionOneCpuControllerInItsCombinedFolder) {
  Write("cpu,cpuacct/g/cpu.cfs_quota_us", "150000\n");
  Write("cpu,cpuacct/g/cpu.cfs_period_us", "100000\n");
  // The parent's -1 means unlimited and must not displace the 1.5 of the group below it.
  Write("cpu,cpuacct/cpu.cfs_quota_us", "-1\n");
  Write("cpu,cpuacct/cpu.cfs_period_us", "100000\n");
  EXPECT_DOUBLE_EQ(Quota("5:memory:/g\n4:cpu,cpuacct:/g\n0::/\n"), 1.5);
  // A controller list without "cpu" (cpuset, cpuacct alone) sets no quota.
  EXPECT_DOUBLE_EQ(Quota("4:cpuacct:/g\n3:cpuset:/g\n"), 0.0);
}

TEST_F(CgroupTree, BothVersionsGiveTheTighterAndNothingReadableGivesNone) {
  Write("cpu/g/cpu.cfs_quota_us", "600000\n");
  Write("cpu/g/cpu.cfs_period_us", "100000\n");
  Write("g/cpu.max", "250000 100000\n");
  // Version 1 allows 6 CPUs and version 2 allows 2.5, so the smaller wins.
  EXPECT_DOUBLE_EQ(Quota("1:cpu:/g\n0::/g\n"), 2.5);
  EXPECT_DOUBLE_EQ(Quota(""), 0.0);
  EXPECT_DOUBLE_EQ(Quota("not a cgroup line\n"), 0.0);
  EXPECT_DOUBLE_EQ(Quota("0::/missing/group\n"), 0.0);
}

// The affinity mask is per thread: narrow it on a thread of our own.
unsigned UsableOnCpus(int count) {
  cpu_set_t allowed;
  // Pid 0 means the calling thread. A failure here or in the probe yields 0, which the callers'
  // expectations reject.
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
    return 0;
  unsigned result = 0;
  std::thread probe([&] {
    cpu_set_t narrow;
    CPU_ZERO(&narrow);
    // Picks from the CPUs already allowed rather than counting from 0: with a mask of 4 to 7 and a
    // count of 2 it takes 4 and 5, whereas a mask of 0 and 1 could be refused.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
      if (CPU_ISSET(cpu, &allowed)) {
        CPU_SET(cpu, &narrow);
        ++taken;
      }
    if (sched_setaffinity(0, sizeof narrow, &narrow) == 0)
      result = UsableCpus();
  });
  // The probe writes to locals of this function, so it must end before result is read and they go
  // out of scope.
  probe.join();
  return result;
}

TEST(UsableCpus, FollowsTheAffinityMask) {
  // Exact whatever quota the machine sets, since a quota can only lower the count and never below
  // 1.
  EXPECT_EQ(UsableOnCpus(1), 1u);
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  if (CPU_COUNT(&allowed) >= 2) {
    // Only a range can be expected here: a quota of one CPU or less on the test machine turns 2
    // into 1.
    const unsigned two = UsableOnCpus(2);
    EXPECT_GE(two, 1u);
    EXPECT_LE(two, 2u);
  }
  EXPECT_LE(UsableCpus(), static_cast<unsigned>(CPU_COUNT(&allowed)));
  EXPECT_GE(UsableCpus(), 1u);
}

} // namespace
