#pragma once
// Runs independent tasks on several threads, the calling thread included, and
// survives threads that cannot be started: starting a std::thread throws under
// process or memory limits, and the tasks then go to the threads that did start,
// down to the calling thread alone. Every task runs exactly once.
#include <cstddef>
#include <functional>
#include <thread>

namespace psiview {

// Starts one thread running `body`; throws (std::system_error, std::bad_alloc) when
// it cannot. Replaceable so tests can refuse threads at will.
using ThreadStarter = std::function<std::thread(std::function<void()> body)>;

// task(i) for every i in [0, count), on at most `threads` threads (0: one per task).
// Returns when all have finished; the first exception a task threw is then rethrown.
void RunTasks(std::size_t count, const std::function<void(std::size_t)> &task, unsigned threads = 0,
              const ThreadStarter &start = {});

} // namespace psiview
