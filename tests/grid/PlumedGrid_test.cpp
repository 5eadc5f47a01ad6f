// The grid of a PLUMED grid header: nbins counts the points written; a periodic axis
// stops one spacing short of max.
#include "grid/HeaderScan.h"
#include "grid/PlumedGrid.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <string>
#include <vector>

using namespace psiview;

namespace {

constexpr double kPi = std::numbers::pi;

// Builds a nine-line header in which only the first field, phi, varies; psi stays fixed so that
// one set of expectations fits each accepted row. Tests rely on the order: FIELDS at index 0,
// phi's four lines at 1 to 4, then psi's.
std::vector<std::string> Header(const std::string &xPeriodic, const std::string &nbinsX,
                                const std::string &minX = "-pi", const std::string &maxX = "pi") {
  return {"#! FIELDS phi psi file.free der_phi der_psi",
          "#! SET min_phi " + minX,
          "#! SET max_phi " + maxX,
          "#! SET nbins_phi  " + nbinsX,
          "#! SET periodic_phi " + xPeriodic,
          "#! SET min_psi 0",
          "#! SET max_psi 2",
          "#! SET nbins_psi  5",
          "#! SET periodic_psi false"};
}

std::vector<std::string> WithoutFields(std::vector<std::string> lines) {
  lines.erase(lines.begin());
  return lines;
}

// Rows that expect no grid leave the numbers at their defaults, which the test then doesn't read.
struct PlumedCase {
  const char *Name;
  std::vector<std::string> Lines;
  bool Grid;
  int Nx = 0;
  double XMin = 0, XMax = 0;
};

class PlumedHeader : public ::testing::TestWithParam<PlumedCase> {};

// The has_value check is fatal, so past the early return both the row and the result hold a grid.
TEST_P(PlumedHeader, PointsFromNbins) {
  const PlumedCase &c = GetParam();
  const std::optional<GridParam> grid = PlumedHeaderGrid(c.Lines);
  ASSERT_EQ(grid.has_value(), c.Grid);
  if (!grid)
    return;
  EXPECT_EQ(grid->nx, c.Nx);
  EXPECT_DOUBLE_EQ(grid->xmin, c.XMin);
  EXPECT_DOUBLE_EQ(grid->xmax, c.XMax);
  // The second field is non-periodic everywhere here: 5 points from 0 to 2.
  EXPECT_EQ(grid->ny, 5);
  EXPECT_EQ(grid->ymin, 0.0);
  EXPECT_EQ(grid->ymax, 2.0);
  // The spacing divides by the gaps, not the points: (2 - 0) / (5 - 1) = 0.5.
  EXPECT_DOUBLE_EQ(grid->GetDy(), 0.5);
}

// A periodic axis divides its range by nbins and drops the end point: 4 points from 0 to 2pi are
// pi/2 apart, so the last lies at 1.5pi. A non-periodic axis keeps max as its last point. A single
// point, equal bounds, an unreadable number or a periodic value other than true or false gives no
// grid at all, not a partly filled one.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlumedHeader,
    ::testing::Values(
        PlumedCase{"Periodic", Header("true", "63"), true, 63, -kPi, kPi - 2 * kPi / 63},
        PlumedCase{"NonPeriodic", Header("false", "63", "-3", "3"), true, 63, -3, 3},
        PlumedCase{"MultipleOfPi", Header("true", "4", "0", "2pi"), true, 4, 0, 1.5 * kPi},
        PlumedCase{"StarredPi", Header("false", "3", "-1*pi", "+pi"), true, 3, -kPi, kPi},
        PlumedCase{"OnePointIsNoAxis", Header("false", "1"), false},
        PlumedCase{"NbinsNotANumber", Header("false", "6x"), false},
        PlumedCase{"PeriodicNeitherWord", Header("yes", "6"), false},
        PlumedCase{"BoundNotANumber", Header("false", "6", "-a", "3"), false},
        PlumedCase{"EqualBounds", Header("false", "6", "3", "3"), false},
        PlumedCase{"NoSetLines", {"#! FIELDS phi psi file.free"}, false},
        PlumedCase{"NoFieldsLine", WithoutFields(Header("false", "6")), false}),
    [](const auto &info) { return std::string(info.param.Name); });

// A SET line for another field does not stand in for the first two.
TEST(PlumedHeader, OnlyTheFirstTwoFieldsCount) {
  std::vector<std::string> lines = Header("false", "6");
  lines[0] = "#! FIELDS psi phi file.free";
  // Keeps indices 0 to 4, the swapped FIELDS line and phi's four settings, so the second axis is
  // complete and only the first is lacking.
  lines.erase(lines.begin() + 5, lines.end()); // only phi's lines: psi (first) has none
  EXPECT_FALSE(PlumedHeaderGrid(lines).has_value());
}

TEST(PlumedHeader, ScanKeepsTheDirectiveLines) {
  const auto info = ScanHeader(std::string(PSIVIEW_TEST_DATA) + "/real/plumed-periodic/fes.dat");
  ASSERT_TRUE(info.has_value());
  ASSERT_EQ(info->DirectiveLines.size(), 9u);
  // The double blank before the 8 shows that directive lines are stored as written, without
  // squeezing white space.
  EXPECT_EQ(info->DirectiveLines[3], "#! SET nbins_phi  8");
  const std::optional<GridParam> grid = PlumedHeaderGrid(info->DirectiveLines);
  ASSERT_TRUE(grid.has_value());
  EXPECT_EQ(grid->nx, 8);
  // Eight periodic points over 2pi are pi/4 apart, which puts the last one at 3pi/4.
  EXPECT_DOUBLE_EQ(grid->xmax, kPi - kPi / 4); // the file's last x: 2.356194490
}

// The x spacing is 2 / 4 = 0.5, so a bound may be off by 0.25: 0.2 passes and 0.3 fails. In y the
// spacing is 1, so 0.4 passes. Point counts must match exactly, even when the bounds are
// identical.
TEST(PlumedHeader, GridsAgreeWithinHalfASpacing) {
  const GridParam a(0, 2, 5, -1, 1, 3, 0, 0, 0);
  EXPECT_TRUE(GridsAgree(a, GridParam(0.2, 2.2, 5, -1.4, 1, 3, 0, 0, 0)));
  EXPECT_FALSE(GridsAgree(a, GridParam(0.3, 2, 5, -1, 1, 3, 0, 0, 0)));
  EXPECT_FALSE(GridsAgree(a, GridParam(0, 2, 6, -1, 1, 3, 0, 0, 0)));
  EXPECT_FALSE(GridsAgree(a, GridParam(0, 2, 5, -1, 1, 4, 0, 0, 0)));
}

} // namespace
