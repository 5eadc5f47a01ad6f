// A cut of a complex grid keeps each point's Re, Im, |Psi|^2 and arg, plots the one
// chosen, and is written as five columns: coordinate, Re, Im, |Psi|^2, arg.
#include "cuts/CutProfile.h"
#include "cuts/CutText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>

namespace {

using namespace psiview;

// The vortex Psi = (x + iy) exp(-r^2/8) on x, y from -3 to 3 in 13 points.
struct VortexGrid {
  GridParam Grid{-3, 3, 13, -3, 3, 13, 0, 0, 0};
  CellArray Cells = CellArray::Allocate(13, 13, true);

  static double X(int i) { return -3 + 0.5 * i; }
  VortexGrid() {
    for (int ix = 0; ix < 13; ++ix)
      for (int iy = 0; iy < 13; ++iy) {
        const double x = X(ix), y = X(iy), g = std::exp(-(x * x + y * y) / 8);
        const std::size_t i = static_cast<std::size_t>(ix) * 13 + iy;
        Cells.Re()[i] = static_cast<float>(x * g);
        Cells.Im()[i] = static_cast<float>(y * g);
        Cells[ix][iy].Value = Cells.Re()[i] * Cells.Re()[i] + Cells.Im()[i] * Cells.Im()[i];
      }
  }
  PlotView View() const {
    PlotView v;
    v.Grid = &Grid;
    v.Cells = &Cells;
    v.Complex = true;
    v.Shown = ComplexQuantity::Abs2;
    v.ScaleFactor = 1;
    v.Range.XFrom = v.Range.YFrom = -3;
    v.Range.XTo = v.Range.YTo = 3;
    v.Range.Index = {0, 12, 0, 12};
    return v;
  }
};

struct RowCase {
  const char *Name;
  CutAxis Axis;
  double At; // y of the row, x of the column
};

class VortexCut : public testing::TestWithParam<RowCase> {};

TEST_P(VortexCut, HoldsReImDensityAndPhaseOfEachPoint) {
  const RowCase &c = GetParam();
  const VortexGrid vortex;
  CutProfile cut = CutAt(vortex.View(), c.Axis, c.At);
  ASSERT_TRUE(cut.Complex);
  ASSERT_EQ(cut.Points.size(), 13u);
  ASSERT_EQ(cut.Value.size(), 13u);
  for (std::size_t k = 0; k < 13; ++k) {
    const double s = VortexGrid::X(static_cast<int>(k));
    const double x = c.Axis == CutAxis::AlongX ? s : c.At;
    const double y = c.Axis == CutAxis::AlongX ? c.At : s;
    const double g = std::exp(-(x * x + y * y) / 8);
    const PointQuantities &p = cut.Points[k];
    EXPECT_DOUBLE_EQ(cut.Coordinate[k], s);
    EXPECT_NEAR(p.Re, x * g, 1e-6) << k;
    EXPECT_NEAR(p.Im, y * g, 1e-6) << k;
    EXPECT_NEAR(p.Abs2, (x * x + y * y) * g * g, 1e-6) << k;
    if (x != 0 || y != 0) {
      EXPECT_NEAR(p.Arg, std::atan2(y, x), 1e-6) << k;
    }
    EXPECT_NEAR(cut.Value[k], p.Abs2, 0) << k; // the view's quantity is plotted
  }
  // Switching the plotted quantity takes each point's own.
  for (const ComplexQuantity q : kAllQuantities) {
    ShowCutQuantity(cut, q);
    EXPECT_EQ(cut.Shown, q);
    for (std::size_t k = 0; k < 13; ++k) {
      const PointQuantities &p = cut.Points[k];
      const double want = q == ComplexQuantity::Re    ? p.Re
                          : q == ComplexQuantity::Im  ? p.Im
                          : q == ComplexQuantity::Abs ? std::sqrt(double(p.Abs2))
                          : q == ComplexQuantity::Arg ? p.Arg
                                                      : p.Abs2;
      EXPECT_NEAR(cut.Value[k], want, 1e-6) << k << " " << QuantityWord(q);
    }
  }
  EXPECT_NE(CutValueName(cut).find("arg Psi"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, VortexCut,
                         testing::Values(RowCase{"RowAbove", CutAxis::AlongX, 1.5},
                                         RowCase{"RowThroughTheCore", CutAxis::AlongX, 0},
                                         RowCase{"ColumnLeft", CutAxis::AlongY, -2.5}),
                         [](const testing::TestParamInfo<RowCase> &info) {
                           return info.param.Name;
                         });

// On a decade scale the cut of a complex grid has a gap wherever the quantity it
// plots is not positive, also after it is switched; the point's parts stay known.
TEST(ComplexCut, OnDecadesLeavesOutWhereThePlottedQuantityIsNotPositive) {
  const VortexGrid vortex;
  PlotView view = vortex.View();
  view.PositiveOnly = true;
  CutProfile cut = CutAt(view, CutAxis::AlongX, 0); // through the core: y = 0, Im = 0
  ASSERT_EQ(cut.Value.size(), 13u);
  for (const ComplexQuantity q : kAllQuantities) {
    ShowCutQuantity(cut, q);
    for (std::size_t k = 0; k < 13; ++k) {
      const double x = VortexGrid::X(static_cast<int>(k));
      // On this row Re = x g, Im = 0, and arg is pi left of the core and 0 elsewhere.
      const bool positive = q == ComplexQuantity::Re    ? x > 0
                            : q == ComplexQuantity::Im  ? false
                            : q == ComplexQuantity::Arg ? x < 0
                                                        : x != 0;
      EXPECT_EQ(std::isnan(cut.Value[k]), !positive) << k << " " << QuantityWord(q);
      if (positive) {
        EXPECT_EQ(cut.Value[k], CutQuantityOf(cut.Points[k], q)) << k << " " << QuantityWord(q);
      }
      EXPECT_FALSE(std::isnan(cut.Points[k].Re)) << k;
    }
  }
  view.PositiveOnly = false;
  const CutProfile linear = CutAt(view, CutAxis::AlongX, 0);
  EXPECT_FALSE(std::isnan(linear.Value[6])) << "linear: the core's 0 is drawn";
}

TEST(ComplexCutText, WritesCoordinateReImDensityAndPhase) {
  const VortexGrid vortex;
  const CutProfile cut = CutAt(vortex.View(), CutAxis::AlongX, -1);
  std::istringstream in(CutText(cut));
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "# x Re Im |Psi|^2 arg (y=-1)");
  std::size_t n = 0;
  while (std::getline(in, line)) {
    ASSERT_LT(n, cut.Points.size());
    std::istringstream fields(line);
    std::string x, re, im, abs2, arg, more;
    fields >> x >> re >> im >> abs2 >> arg;
    EXPECT_FALSE(fields >> more) << line; // five columns, no more
    const PointQuantities &p = cut.Points[n];
    EXPECT_EQ(std::stod(x), cut.Coordinate[n]);
    EXPECT_EQ(std::stof(re), p.Re) << line;
    EXPECT_EQ(std::stof(im), p.Im) << line;
    EXPECT_EQ(std::stof(abs2), p.Abs2) << line;
    EXPECT_EQ(std::stod(arg), p.Arg) << line;
    ++n;
  }
  EXPECT_EQ(n, 13u);
  // A real grid's cut keeps its two columns.
  VortexGrid real;
  PlotView view = real.View();
  view.Complex = false;
  const std::string text = CutText(CutAt(view, CutAxis::AlongX, -1));
  EXPECT_EQ(text.substr(0, text.find('\n')), "# x Psi(x, y=-1)");
}

} // namespace
