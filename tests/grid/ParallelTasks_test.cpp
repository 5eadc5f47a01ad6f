// Tasks on threads that may not start: every task runs once, on the threads that
// did start, down to the calling thread alone; also under a real process limit.
#include "grid/ParallelTasks.h"
#include "grid/ValueLoader.h"

#include "GridTestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

using namespace psiview;

namespace {

// Starts the first `allowed` threads it is asked for, then refuses as the system does.
ThreadStarter Allowing(int allowed, int &asked) {
  return [allowed, &asked](std::function<void()> body) {
    if (asked++ >= allowed)
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::thread(std::move(body));
  };
}

struct StartCase {
  const char *Name;
  int Allowed;      // threads the starter grants
  unsigned Threads; // threads asked for
};

class RunTasksStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(RunTasksStart, EveryTaskRunsOnceOnTheThreadsThatStarted) {
  const StartCase &c = GetParam();
  constexpr std::size_t kTasks = 40;
  std::vector<std::atomic<int>> runs(kTasks);
  std::mutex lock;
  std::set<std::thread::id> used;
  int asked = 0;
  RunTasks(
      kTasks,
      [&](std::size_t i) {
        ++runs[i];
        const std::lock_guard<std::mutex> hold(lock);
        used.insert(std::this_thread::get_id());
      },
      c.Threads, Allowing(c.Allowed, asked));
  for (std::size_t i = 0; i < kTasks; ++i)
    EXPECT_EQ(runs[i], 1) << "task " << i;
  EXPECT_LE(used.size(), static_cast<std::size_t>(c.Allowed) + 1);
  // It stops asking at the first refusal.
  EXPECT_EQ(asked, std::min<int>(c.Allowed + 1, static_cast<int>(c.Threads) - 1));
}

INSTANTIATE_TEST_SUITE_P(Table, RunTasksStart,
                         ::testing::Values(StartCase{"NoThreadStarts", 0, 8},
                                           StartCase{"OneOfSeven", 1, 8},
                                           StartCase{"ThreeOfSeven", 3, 8},
                                           StartCase{"AllStart", 100, 8}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(RunTasks, FirstErrorIsRethrownAfterAllTasksRan) {
  std::atomic<int> ran{0};
  int asked = 0;
  EXPECT_THROW(RunTasks(
                   10,
                   [&](std::size_t i) {
                     ++ran;
                     if (i == 3)
                       throw std::runtime_error("task 3");
                   },
                   4, Allowing(1, asked)),
               std::runtime_error);
  EXPECT_EQ(ran, 10);
}

TEST(RunTasks, NoTasksStartsNoThread) {
  int asked = 0;
  RunTasks(
      0, [](std::size_t) { FAIL(); }, 4, Allowing(4, asked));
  EXPECT_EQ(asked, 0);
}

// The real thing: a child process that may not start any thread (as `ulimit -u`
// does) loads a file split for eight threads. It must not abort, and must read
// every value. Root ignores the process limit, so a root child first becomes nobody.
TEST(RunTasks, LoadUnderAProcessLimitReadsEverything) {
  TempFolder dir;
  std::string text = "# many values\n";
  constexpr int kPoints = 300000; // about 2 MB: split over threads
  for (int i = 0; i < kPoints; ++i)
    text += std::to_string(i) + ".25\n";
  const std::string path = dir.Write("many.dat", text);
  ::chmod(dir.Path("").c_str(), 0755);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(77);
    const rlimit one{1, 1};
    if (::setrlimit(RLIMIT_NPROC, &one) != 0)
      ::_exit(77);
    try {
      std::thread probe([] {});
      probe.join();
      ::_exit(77); // the limit does not bite here
    } catch (const std::system_error &) {
    }
    CellArray cells;
    const LoadReport r = LoadValues(path, 1, 1, 1, kPoints, 1, cells, 8);
    bool same = r.Complete();
    for (int i = 0; i < kPoints && same; ++i)
      same = cells[i][0].Value == static_cast<float>(i + 0.25);
    ::_exit(same ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) == 77)
    GTEST_SKIP() << "cannot set a process limit that refuses threads here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "values read wrong under the limit";
}

} // namespace
