#pragma once
// How many CPUs this process may keep busy: the CPUs of its affinity mask (taskset),
// fewer when its control group's CPU quota allows less (cgroup v2 cpu.max, v1
// cpu.cfs_quota_us, the tightest along the group's ancestors). Every place that
// starts worker threads sizes them by this.
#include <string>
#include <string_view>

namespace psiview {

// At least 1. The mask is read at every call (taskset can change it at any time), the
// quota once per process.
unsigned UsableCpus();

// The pieces, for tests. A quota in CPUs, 0 for none (unlimited or unreadable):
// from cgroup v2's cpu.max ("max 100000", "150000 100000") ...
double QuotaFromCpuMax(std::string_view cpuMax);
// ... and from v1's cpu.cfs_quota_us and cpu.cfs_period_us ("-1", "100000").
double QuotaFromCfs(std::string_view quota, std::string_view period);

// The tightest quota of the groups named in /proc/self/cgroup's text, looked up under
// `cgroupRoot` (normally /sys/fs/cgroup) in the group and each of its ancestors; 0 for
// none.
double CgroupCpuQuota(std::string_view procSelfCgroup, const std::string &cgroupRoot);

// min(affinity, quota rounded up), at least 1; a quota of 0 limits nothing.
unsigned CpusWithin(unsigned affinity, double quota);

} // namespace psiview
