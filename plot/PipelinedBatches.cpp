#include "plot/PipelinedBatches.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace psiview {

namespace {

// What the helpers and the caller share while one run goes on.
struct Pipeline {
  std::size_t count, slots;
  std::atomic<std::size_t> next{0}; // the next batch a helper takes
  std::mutex lock;
  std::condition_variable changed;
  std::vector<bool> filled; // per batch
  std::size_t used = 0;     // batches used so far
  bool stop = false;
  std::exception_ptr error;

  Pipeline(std::size_t n, std::size_t s) : count(n), slots(s), filled(n, false) {}

  void Fail(std::exception_ptr e) {
    const std::lock_guard<std::mutex> hold(lock);
    if (!error)
      error = std::move(e);
    stop = true;
    changed.notify_all();
  }

  // One helper: takes batches in order until none is left; a batch waits for its
  // slot to be used by the batch `slots` before it.
  void Help(const std::function<void(std::size_t, std::size_t)> &fill) {
    for (std::size_t b; (b = next.fetch_add(1)) < count;) {
      {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return stop || used + slots > b; });
        if (stop)
          return;
      }
      try {
        fill(b, b % slots);
      } catch (...) {
        Fail(std::current_exception());
        return;
      }
      const std::lock_guard<std::mutex> hold(lock);
      filled[b] = true;
      changed.notify_all();
    }
  }
};

void RunInline(std::size_t count, const std::function<void(std::size_t, std::size_t)> &fill,
               const std::function<void(std::size_t, std::size_t)> &use) {
  for (std::size_t b = 0; b < count; ++b) {
    fill(b, 0);
    use(b, 0);
  }
}

} // namespace

void RunPipelinedBatches(std::size_t count, std::size_t slots, unsigned helpers,
                         const std::function<void(std::size_t, std::size_t)> &fill,
                         const std::function<void(std::size_t, std::size_t)> &use,
                         const ThreadStarter &start) {
  if (helpers == 0 || slots < 2 || count < 2) {
    RunInline(count, fill, use);
    return;
  }
  Pipeline p(count, slots);
  // One thread leads the helpers (RunTasks shares their work among those that start).
  auto lead = [&p, &fill, helpers, &start] {
    try {
      RunTasks(
          helpers, [&](std::size_t) { p.Help(fill); }, helpers, start);
    } catch (...) {
      p.Fail(std::current_exception());
    }
  };
  std::thread leader;
  try {
    leader = start ? start(lead) : std::thread(lead);
  } catch (...) {
    RunInline(count, fill, use); // not even one helper
    return;
  }
  for (std::size_t b = 0; b < count; ++b) {
    {
      std::unique_lock<std::mutex> hold(p.lock);
      p.changed.wait(hold, [&] { return p.stop || p.filled[b]; });
      if (p.stop)
        break;
    }
    try {
      use(b, b % slots);
    } catch (...) {
      p.Fail(std::current_exception());
      break;
    }
    const std::lock_guard<std::mutex> hold(p.lock);
    p.used = b + 1;
    p.changed.notify_all();
  }
  leader.join();
  if (p.error)
    std::rethrow_exception(p.error);
}

} // namespace psiview
