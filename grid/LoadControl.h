#pragma once
// Lets another thread follow a value read and stop it. The reader adds the bytes it
// has gone through to BytesDone (of BytesTotal) and, once Cancel is set, stops as if
// the data ended where each of its threads had got to.
#include <atomic>
#include <cstdint>

namespace psiview {

struct LoadControl {
  std::atomic<std::int64_t> BytesDone{0};
  std::atomic<std::int64_t> BytesTotal{0};
  std::atomic<bool> Cancel{false};

  // 0..1; 0 before the reader has said how much there is.
  double Fraction() const {
    const std::int64_t total = BytesTotal.load(std::memory_order_relaxed);
    const std::int64_t done = BytesDone.load(std::memory_order_relaxed);
    if (total <= 0)
      return 0.0;
    return done >= total ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  }
};

// Whether a reader given `control` (null: none) is to stop.
inline bool LoadCancelled(const LoadControl *control) {
  return control != nullptr && control->Cancel.load(std::memory_order_relaxed);
}

// Counts `bytes` more as gone through.
inline void LoadAdvanced(LoadControl *control, std::int64_t bytes) {
  if (control != nullptr)
    control->BytesDone.fetch_add(bytes, std::memory_order_relaxed);
}

} // namespace psiview
