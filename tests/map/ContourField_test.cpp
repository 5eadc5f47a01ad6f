// The field contours are traced on holds the shown values, NaN where the view leaves
// the point out: on a decade scale a contour breaks where the values are not
// positive, as it breaks at missing ones.
#include "map/ContourField.h"
#include "map/MarchingSquares.h"

#include "grid/MissingValue.h"
#include "tests/plot/PlotTestGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A ramp in x from -2 to 2 with a hole, so that every kind of point is there.
float Ramp(int ix, int iy) {
  return ix == 3 && iy == 2 ? kMissingValue : 0.5f * static_cast<float>(ix) - 2.0f;
}

TEST(FieldOfView, HoldsTheShownValuesAndNaNWhereTheViewLeavesThePointOut) {
  const PlotTestGrid grid(0, 8, 9, 0, 4, 5, Ramp);
  for (const bool psi2 : {false, true})
    for (const bool positiveOnly : {false, true}) {
      PlotView view = grid.View();
      view.ShowPsi2 = psi2;
      view.PositiveOnly = positiveOnly;
      const ContourField field = FieldOfView(view);
      ASSERT_EQ(field.Nx, 9);
      ASSERT_EQ(field.Ny, 5);
      const std::string name =
          std::string(psi2 ? "squared" : "as is") + (positiveOnly ? ", on decades" : ", linear");
      for (int ix = 0; ix < 9; ++ix)
        for (int iy = 0; iy < 5; ++iy) {
          const float v = Ramp(ix, iy), shown = psi2 ? v * v : v;
          if (std::isnan(v) || (positiveOnly && !(shown > 0)))
            EXPECT_TRUE(std::isnan(field.At(ix, iy))) << name << " at " << ix << " " << iy;
          else
            EXPECT_EQ(field.At(ix, iy), shown) << name << " at " << ix << " " << iy;
        }
    }
}

TEST(FieldOfView, ContoursOnDecadesBreakWhereMissingValuesWould) {
  // Level 0.25 runs along y between columns 4 (0) and 5 (0.5); on decades the zero
  // column is left out, so no square there has four corners.
  const PlotTestGrid grid(0, 8, 9, 0, 4, 5, Ramp);
  const PlotTestGrid holed(0, 8, 9, 0, 4, 5,
                           [](int ix, int iy) { return ix <= 4 ? kMissingValue : Ramp(ix, iy); });
  PlotView decades = grid.View();
  decades.PositiveOnly = true;
  const std::vector<double> levels = {0.25, 1.25};
  const auto traced = TraceContours(FieldOfView(decades), levels);
  EXPECT_EQ(traced, TraceContours(FieldOfView(holed.View()), levels));
  EXPECT_TRUE(traced[0].empty());
  EXPECT_FALSE(traced[1].empty());
  EXPECT_FALSE(TraceContours(FieldOfView(grid.View()), levels)[0].empty()) << "linear: drawn";
}

} // namespace
