#pragma once
// The speed free rotation starts with: the pointer's motion over the last moments
// of a drag, so a pointer held still before the release gives no spin. Moves are
// noted with their times; at the release the steps of the moves within the last
// kWindowNs are summed and divided by their count, or by the 10 ms ticks they span
// when more (a pointer that paused inside the window counts its pause). Moves that
// queued behind a busy frame arrive close together: their count keeps their speed a
// single step's. Plain C++.
#include <cstdint>
#include <deque>

namespace psiview {

class ReleaseSpeed {
public:
  static constexpr std::int64_t kWindowNs = 100'000'000;
  static constexpr std::int64_t kTickNs = 10'000'000;

  struct Speed {
    float Phi = 0.0f, Theta = 0.0f; // pixels a step, as the camera's speeds
  };

  // The drag starts at (x, y): earlier moves are forgotten.
  void Press(std::int64_t nowNs, std::int32_t x, std::int32_t y);
  void Move(std::int64_t nowNs, std::int32_t x, std::int32_t y);
  // Zero without a move in the window.
  Speed At(std::int64_t nowNs) const;

private:
  struct Sample {
    std::int64_t Ns;
    std::int32_t X, Y;
  };
  std::deque<Sample> samples_; // the press first, then the moves, oldest first
};

} // namespace psiview
