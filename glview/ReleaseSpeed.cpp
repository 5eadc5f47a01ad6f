#include "glview/ReleaseSpeed.h"

#include <algorithm>

namespace psiview {

void ReleaseSpeed::Press(std::int64_t nowNs, std::int32_t x, std::int32_t y) {
  samples_.clear();
  samples_.push_back({nowNs, x, y});
}

void ReleaseSpeed::Move(std::int64_t nowNs, std::int32_t x, std::int32_t y) {
  if (samples_.empty())
    samples_.push_back({nowNs, x, y}); // a move without its press: the start
  samples_.push_back({nowNs, x, y});
  // The sample just before the window stays: it is where the window's motion starts.
  while (samples_.size() > 2 && samples_[1].Ns <= nowNs - kWindowNs)
    samples_.pop_front();
}

ReleaseSpeed::Speed ReleaseSpeed::At(std::int64_t nowNs) const {
  // The moves within the window: after `first`, which is where they start from.
  std::size_t first = samples_.size();
  while (first > 1 && samples_[first - 1].Ns > nowNs - kWindowNs)
    --first;
  if (first >= samples_.size() || first == 0)
    return {};
  const Sample &from = samples_[first - 1], &to = samples_.back();
  const auto moves = static_cast<double>(samples_.size() - first);
  // The window's time, or less when the drag began within it.
  const double ticks = static_cast<double>(nowNs - std::max(from.Ns, nowNs - kWindowNs)) / kTickNs;
  const double divisor = std::max(moves, ticks);
  return {static_cast<float>((to.X - from.X) / divisor),
          static_cast<float>((to.Y - from.Y) / divisor)};
}

} // namespace psiview
