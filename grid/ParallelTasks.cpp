#include "grid/ParallelTasks.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

namespace psiview {

void RunTasks(std::size_t count, const std::function<void(std::size_t)> &task, unsigned threads,
              const ThreadStarter &start) {
  std::atomic<std::size_t> next{0};
  std::mutex errorLock;
  std::exception_ptr firstError;
  // Each thread takes the next task not yet taken until none is left, so the tasks
  // of a thread that never started are done by the others.
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < count;) {
      try {
        task(i);
      } catch (...) {
        const std::lock_guard<std::mutex> hold(errorLock);
        if (!firstError)
          firstError = std::current_exception();
      }
    }
  };
  const std::size_t wanted = threads == 0 ? count : std::min<std::size_t>(threads, count);
  std::vector<std::thread> helpers;
  try {
    helpers.reserve(wanted > 0 ? wanted - 1 : 0);
    for (std::size_t t = 1; t < wanted; ++t)
      helpers.push_back(start ? start(work) : std::thread(work));
  } catch (...) {
    // No more threads to be had: those started and this one share the tasks.
  }
  work();
  for (std::thread &helper : helpers)
    if (helper.joinable())
      helper.join();
  if (firstError)
    std::rethrow_exception(firstError);
}

} // namespace psiview
