/*
 * Maps a cut's samples to picture pixels and back to a sample index. The constructor settles the
 * plot rectangle and both ranges once, and the other methods only read them. It keeps a reference
 * to the cut, not a copy, so the cut must outlive the layout, and its Value and Coordinate must
 * stay equally long.
 */
#include "cuts/CutPlotLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace psiview {

// The rectangle stays at least one pixel each way: width 100 with left 60 and right 50 gives a
// right edge of 61, not 50.
CutPlotLayout::CutPlotLayout(const CutProfile &cut, int width, int height, double left, double top,
                             double right, double bottom)
    : cut_(cut), left_(left), top_(top), right_(std::max(left + 1, width - right)),
      bottom_(std::max(top + 1, height - bottom)) {
  if (!cut.Coordinate.empty()) {
    const auto [lo, hi] = std::minmax_element(cut.Coordinate.begin(), cut.Coordinate.end());
    x0_ = *lo;
    x1_ = *hi;
    // A single coordinate is widened by 1 each way, since PixelX divides by the range.
    if (x0_ == x1_) {
      x0_ -= 1;
      x1_ += 1;
    }
  }
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (double v : cut.Value)
    if (std::isfinite(v)) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  // Still inverted from the starting infinities, so no finite value was seen.
  if (lo > hi) {
    v0_ = 0;
    v1_ = 1;
  } else if (lo == hi) {
    v0_ = lo - 1;
    v1_ = hi + 1;
  } else {
    // Values 0 to 10 give a range of -0.5 to 10.5.
    const double air = (hi - lo) * 0.05;
    v0_ = lo - air;
    v1_ = hi + air;
  }
}

double CutPlotLayout::PixelX(double x) const {
  return left_ + (x - x0_) / (x1_ - x0_) * (right_ - left_);
}

double CutPlotLayout::PixelY(double v) const {
  return bottom_ - (v - v0_) / (v1_ - v0_) * (bottom_ - top_);
}

std::vector<std::vector<CutPoint>> CutPlotLayout::Runs() const {
  std::vector<std::vector<CutPoint>> runs;
  bool open = false;
  for (std::size_t k = 0; k < cut_.Value.size(); ++k) {
    const double v = cut_.Value[k];
    if (!std::isfinite(v)) {
      open = false;
      continue;
    }
    // A run is opened only when a finite sample arrives, so consecutive gaps leave no empty runs.
    if (!open)
      runs.emplace_back();
    open = true;
    runs.back().push_back({PixelX(cut_.Coordinate[k]), PixelY(v)});
  }
  return runs;
}

std::ptrdiff_t CutPlotLayout::NearestSample(double px) const {
  std::ptrdiff_t best = -1;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < cut_.Value.size(); ++k) {
    if (!std::isfinite(cut_.Value[k]))
      continue;
    const double d = std::fabs(PixelX(cut_.Coordinate[k]) - px);
    // The strict comparison gives a tie to the earlier sample.
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<std::ptrdiff_t>(k);
    }
  }
  return best;
}

} // namespace psiview
