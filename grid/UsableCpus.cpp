#include "grid/UsableCpus.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <thread>

namespace psiview {

namespace {

std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && space(s.back()))
    s.remove_suffix(1);
  return s;
}

bool ParseInteger(std::string_view s, long long &out) {
  s = Trim(s);
  const char *end = s.data() + s.size();
  const auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

std::string ReadSmallFile(const std::filesystem::path &path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string();
}

// The tighter of two quotas, 0 standing for none.
double Tighter(double a, double b) {
  if (a <= 0.0)
    return b > 0.0 ? b : 0.0;
  return b > 0.0 ? std::min(a, b) : a;
}

// `quotaIn` of the group's folder under `mount` and of each ancestor up to the mount,
// the tightest of them: a parent's limit binds its children too.
template <class QuotaIn>
double TightestUpwards(const std::filesystem::path &mount, std::string_view group,
                       QuotaIn quotaIn) {
  double tightest = 0.0;
  std::filesystem::path relative = std::filesystem::path(std::string(group)).relative_path();
  for (;;) {
    tightest = Tighter(tightest, quotaIn(mount / relative));
    if (relative.empty())
      return tightest;
    relative = relative.parent_path();
  }
}

unsigned AffinityCpus() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
  return std::max(std::thread::hardware_concurrency(), 1u);
}

} // namespace

double QuotaFromCpuMax(std::string_view cpuMax) {
  cpuMax = Trim(cpuMax);
  const std::size_t gap = cpuMax.find(' ');
  if (gap == std::string_view::npos)
    return 0.0;
  long long quota = 0, period = 0;
  if (!ParseInteger(cpuMax.substr(0, gap), quota) || !ParseInteger(cpuMax.substr(gap + 1), period))
    return 0.0; // "max" and anything unreadable
  return quota > 0 && period > 0 ? static_cast<double>(quota) / static_cast<double>(period) : 0.0;
}

double QuotaFromCfs(std::string_view quota, std::string_view period) {
  long long q = 0, p = 0;
  if (!ParseInteger(quota, q) || !ParseInteger(period, p))
    return 0.0;
  return q > 0 && p > 0 ? static_cast<double>(q) / static_cast<double>(p) : 0.0;
}

double CgroupCpuQuota(std::string_view procSelfCgroup, const std::string &cgroupRoot) {
  const std::filesystem::path root(cgroupRoot);
  double tightest = 0.0;
  const auto keep = [&](double q) { tightest = Tighter(tightest, q); };
  // Lines "hierarchy:controllers:path"; "0::path" is the unified (v2) hierarchy.
  std::istringstream lines{std::string(procSelfCgroup)};
  for (std::string line; std::getline(lines, line);) {
    const std::size_t a = line.find(':');
    const std::size_t b = a == std::string::npos ? a : line.find(':', a + 1);
    if (b == std::string::npos)
      continue;
    const std::string controllers = line.substr(a + 1, b - a - 1);
    const std::string group = line.substr(b + 1);
    if (line.compare(0, a, "0") == 0 && controllers.empty()) {
      // A pure v2 mount holds the groups at its root; a hybrid one under "unified".
      for (const char *mount : {"", "unified"})
        keep(TightestUpwards(root / mount, group, [](const std::filesystem::path &dir) {
          return QuotaFromCpuMax(ReadSmallFile(dir / "cpu.max"));
        }));
      continue;
    }
    std::istringstream names(controllers);
    for (std::string name; std::getline(names, name, ',');)
      if (name == "cpu") {
        for (const std::string &mount : {std::string("cpu"), controllers})
          keep(TightestUpwards(root / mount, group, [](const std::filesystem::path &dir) {
            return QuotaFromCfs(ReadSmallFile(dir / "cpu.cfs_quota_us"),
                                ReadSmallFile(dir / "cpu.cfs_period_us"));
          }));
        break;
      }
  }
  return tightest;
}

unsigned CpusWithin(unsigned affinity, double quota) {
  unsigned n = std::max(affinity, 1u);
  if (quota > 0.0 && std::ceil(quota) < n)
    n = static_cast<unsigned>(std::max(std::ceil(quota), 1.0));
  return n;
}

unsigned UsableCpus() {
  // Reading the group's files takes about 0.1 ms; a quota is set when the process
  // starts, so it is read once. The mask costs one system call and is read each time.
  static const double quota = CgroupCpuQuota(ReadSmallFile("/proc/self/cgroup"), "/sys/fs/cgroup");
  return CpusWithin(AffinityCpus(), quota);
}

} // namespace psiview
