#pragma once
// Where a cut's line plot goes in its picture (pixels, y down as a painter counts
// them): the value and coordinate ranges with a little air, the plot rectangle
// inside the room for the axes, round ticks on both axes, the runs of the line
// between missing values, and the sample nearest the pointer. Plain C++.
#include "cuts/CutProfile.h"
#include "plot/AxisTicks.h"

#include <cstddef>
#include <vector>

namespace psiview {

struct CutPoint {
  double X = 0, Y = 0;
};

class CutPlotLayout {
public:
  // The plot rectangle: the picture less left, top, right and bottom room.
  CutPlotLayout(const CutProfile &cut, int width, int height, double left, double top, double right,
                double bottom);

  double Left() const { return left_; }
  double Top() const { return top_; }
  double Right() const { return right_; }
  double Bottom() const { return bottom_; }
  // The coordinate's whole range; the values' range with 5% air, or +-1 around
  // a constant (0..1 without any value).
  double XFrom() const { return x0_; }
  double XTo() const { return x1_; }
  double VFrom() const { return v0_; }
  double VTo() const { return v1_; }

  double PixelX(double x) const;
  double PixelY(double v) const;
  AxisTicks XTicks() const { return ChooseTicks(x0_, x1_); }
  AxisTicks VTicks() const { return ChooseTicks(v0_, v1_); }

  // The line's runs: the samples between missing values, in pixels. A run of one
  // sample is a dot.
  std::vector<std::vector<CutPoint>> Runs() const;
  // The sample with a value whose pixel column is nearest px; -1 when none has one.
  std::ptrdiff_t NearestSample(double px) const;

private:
  const CutProfile &cut_;
  double left_, top_, right_, bottom_;
  double x0_ = 0, x1_ = 1, v0_ = 0, v1_ = 1;
};

} // namespace psiview
