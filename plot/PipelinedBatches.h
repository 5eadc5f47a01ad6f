#pragma once
// Batches made on helper threads and used in order on the calling thread: while the
// caller uses one batch (draws it), helpers fill the next ones, at most `slots`
// batches ahead, each into its slot (b % slots). Without helper threads (none asked
// for, or none can be started) the caller fills and uses each batch in turn.
#include "grid/ParallelTasks.h"

#include <cstddef>
#include <functional>

namespace psiview {

// fill(b, slot) for every batch b in [0, count) on the helpers, use(b, slot) on the
// calling thread in the order of b, each after its fill and before the fill of
// batch b + slots. Returns when all are used; the first exception of a fill or a
// use is rethrown once the helpers have stopped (no batch is used after it).
void RunPipelinedBatches(std::size_t count, std::size_t slots, unsigned helpers,
                         const std::function<void(std::size_t b, std::size_t slot)> &fill,
                         const std::function<void(std::size_t b, std::size_t slot)> &use,
                         const ThreadStarter &start = {});

} // namespace psiview
