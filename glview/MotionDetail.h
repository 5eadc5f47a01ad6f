#pragma once

namespace psiview {
// How much to thin the plot's lattice while the view moves, learnt from the frames
// drawn: a frame's cost follows its vertex count, so thinning by t in both
// directions divides it by about t^2. The thinning is chosen to keep a moving frame
// near kTargetMs on the machine at hand.
class MotionDetail {
public:
  static constexpr double kTargetMs = 20; // leaves headroom below 30 ms
  static constexpr double kLimitMs = 30;
  static constexpr int kMaxThinning = 256;

  // The lattice step factor for the next moving frame (1: every point).
  int Thinning() const { return thinning_; }
  // A frame drawn with `thinning` took `ms`.
  void FrameTook(double ms, int thinning);

  // A coarser step that keeps more than this share of the frame time is no help.
  static constexpr double kFixedShare = 0.6;

private:
  int thinning_ = 1;
  double coarsenedFromMs_ = 0; // the frame that made the last coarser step; 0: none
};

} // namespace psiview
