#include "grid/CoordinateSample.h"

#include <algorithm>

namespace psiview {

CoordinateSample CoordinateSample::For(std::int32_t nx, std::int32_t ny) {
  CoordinateSample s;
  if (nx < 2 || ny < 2)
    return s;
  s.nx_ = nx;
  s.ny_ = ny;
  const std::int64_t n = std::int64_t{nx} * ny;
  // Beyond kMaxRun rows (or columns) every k-th is taken, so that the sample stays
  // small however lopsided the grid.
  const std::int64_t strideY = (ny + kMaxRun - 1) / kMaxRun;
  const std::int64_t strideX = (nx + kMaxRun - 1) / kMaxRun;
  for (std::int64_t k = 0; k < std::min<std::int64_t>({2 * std::int64_t{nx} + 2, n, kMaxRun}); ++k)
    s.points_.push_back(k);
  for (std::int64_t iy = 0; iy < ny; iy += strideY) {
    s.points_.push_back(iy * nx);
    s.points_.push_back(iy * nx + nx - 1);
  }
  for (std::int64_t k = (std::int64_t{ny} - 1) * nx; k < n; k += strideX)
    s.points_.push_back(k);
  s.points_.push_back(n - nx); // the last row's ends, whatever the strides
  s.points_.push_back(n - 1);
  std::sort(s.points_.begin(), s.points_.end());
  s.points_.erase(std::unique(s.points_.begin(), s.points_.end()), s.points_.end());
  s.Readings.assign(s.points_.size(), Reading{});
  return s;
}

void CoordinateSample::ForgetFrom(std::int64_t point) {
  const auto first = std::lower_bound(points_.begin(), points_.end(), point) - points_.begin();
  for (auto i = static_cast<std::size_t>(first); i < Readings.size(); ++i)
    Readings[i] = Reading{};
}

} // namespace psiview
