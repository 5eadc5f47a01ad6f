#pragma once
// The x and y (columns 1 and 2) of a few grid points, read along with the values so
// that the file's coordinates can be held against the grid: the first 2 nx + 2
// points (where x starts over), every row's first and last point and the whole last
// row (every column's first and last point). Of a grid with more than kMaxRun rows
// or columns, evenly spread kMaxRun of them are taken.
#include <cstdint>
#include <limits>
#include <vector>

namespace psiview {

class CoordinateSample {
public:
  struct Reading {
    double X = std::numeric_limits<double>::quiet_NaN(); // NaN: not read, or no value
    double Y = std::numeric_limits<double>::quiet_NaN();
    std::int64_t Offset = -1; // byte offset of the point's first number in the file
  };

  static constexpr std::int64_t kMaxRun = 1 << 16;

  CoordinateSample() = default;
  // The sample of an nx x ny grid; empty when either count is below 2.
  static CoordinateSample For(std::int32_t nx, std::int32_t ny);

  std::int32_t Nx() const { return nx_; }
  std::int32_t Ny() const { return ny_; }
  // Point indices (ix + nx iy), ascending, and what was read for each.
  const std::vector<std::int64_t> &Points() const { return points_; }
  std::vector<Reading> Readings;

  // Forgets what was read for points from `point` on (the reading stopped there).
  void ForgetFrom(std::int64_t point);

private:
  std::int32_t nx_ = 0;
  std::int32_t ny_ = 0;
  std::vector<std::int64_t> points_;
};

} // namespace psiview
