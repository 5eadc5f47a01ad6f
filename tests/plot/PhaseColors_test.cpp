// Colouring by the phase: the hue wheel itself, and a vortex's colours round its core.
#include "plot/PhaseColors.h"

#include "VortexFile.h"

#include "plot/Form1State.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace psiview;

namespace {

constexpr double kPi = std::numbers::pi;

// The HSV hue of a colour in degrees, 0..360.
double Hue(const ColorRGB &c) {
  const double r = c.R, g = c.G, b = c.B;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (hi == lo)
    return std::nan("");
  double h = 0;
  if (hi == r)
    h = 60.0 * (g - b) / (hi - lo);
  else if (hi == g)
    h = 60.0 * (2.0 + (b - r) / (hi - lo));
  else
    h = 60.0 * (4.0 + (r - g) / (hi - lo));
  return h < 0 ? h + 360.0 : h;
}

// The steps of hue between neighbours of a closed loop of colours, each in (-180, 180].
std::vector<double> HueSteps(const std::vector<ColorRGB> &loop) {
  std::vector<double> steps;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    double d = Hue(loop[(i + 1) % loop.size()]) - Hue(loop[i]);
    if (d > 180)
      d -= 360;
    if (d <= -180)
      d += 360;
    steps.push_back(d);
  }
  return steps;
}

// Once round the circle of phases, the hue goes once round its circle, never back
// (each step forward and short).
void ExpectEveryHueOnceInOrder(const std::vector<ColorRGB> &loop, const std::string &what) {
  double total = 0;
  const std::vector<double> steps = HueSteps(loop);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_GE(steps[i], 0.0) << what << " step " << i << " hue " << Hue(loop[i]);
    EXPECT_LT(steps[i], 60.0) << what << " step " << i;
    total += steps[i];
  }
  EXPECT_NEAR(total, 360.0, 1e-9) << what;
}

TEST(PhaseWheel, GoesRoundEveryHueOnceWithEqualLightness) {
  std::vector<ColorRGB> loop;
  loop.reserve(360);
  for (int k = 0; k < 360; ++k)
    loop.push_back(PhaseWheelColor(-kPi + 2 * kPi * k / 360));
  ExpectEveryHueOnceInOrder(loop, "wheel");
  // Red at 0, cyan-ish at pi; -pi and pi the same colour.
  const ColorRGB zero = PhaseWheelColor(0);
  EXPECT_GT(zero.R, zero.G);
  EXPECT_GT(zero.R, zero.B);
  const ColorRGB half = PhaseWheelColor(kPi);
  EXPECT_LT(half.R, half.G);
  EXPECT_LT(half.R, half.B);
  EXPECT_EQ(PhaseWheelColor(-kPi), half);
  // Constant lightness: the relative luminance stays within a narrow band.
  double lo = 1, hi = 0;
  for (const ColorRGB &c : loop) {
    const auto lin = [](int v) {
      const double s = v / 255.0;
      return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * lin(c.R) + 0.7152 * lin(c.G) + 0.0722 * lin(c.B);
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  EXPECT_LT(hi - lo, 0.12) << lo << " .. " << hi;
  EXPECT_EQ(PhaseWheelColor(std::nan("")), ColorRGB{});
}

Form1State PhaseColouredVortex(const VortexFile &file, bool darken) {
  Form1State state;
  state.ComplexRequest = {"re", "im"};
  state.PhaseColour = true;
  state.PhaseDarken = darken;
  EXPECT_EQ(state.LoadFile(file.Path(), nullptr).Status, Form1State::LoadStatus::Loaded);
  return state;
}

// The vortex Psi = (x + i y) exp(-r^2/8): its phase is the polar angle, so the
// cells on a circle about the core, in the order of that angle, pass through every
// hue once and in order; darkened, the core (Psi = 0) is black and the ring of the
// largest |Psi| (r = 2) has the wheel's own colours.
TEST(PhaseColouring, CircleAboutTheVortexCorePassesEveryHueOnceInOrder) {
  const VortexFile file(121); // 0.1 apart over [-6, 6]
  for (const bool darken : {false, true}) {
    const Form1State state = PhaseColouredVortex(file, darken);
    ASSERT_TRUE(state.IsComplex());
    const int core = 60;
    for (const double radius : {1.0, 2.0, 4.0}) {
      std::vector<ColorRGB> loop;
      std::vector<std::pair<int, int>> seen;
      // 48 points 7.5 degrees apart: far more than a byte's rounding of the hue.
      for (int k = 0; k < 48; ++k) {
        const double angle = 2 * kPi * k / 48;
        const int ix = core + static_cast<int>(std::lround(10 * radius * std::cos(angle)));
        const int iy = core + static_cast<int>(std::lround(10 * radius * std::sin(angle)));
        if (!seen.empty() && seen.back() == std::pair{ix, iy})
          continue;
        seen.emplace_back(ix, iy);
        loop.push_back(state.Cells[ix][iy].Color);
      }
      ExpectEveryHueOnceInOrder(loop,
                                "radius " + std::to_string(radius) + (darken ? " darkened" : ""));
    }
    if (darken) {
      EXPECT_EQ(state.Cells[core][core].Color, ColorRGB{});
      EXPECT_EQ(state.Cells[core + 20][core].Color, PhaseWheelColor(0)); // x = 2, y = 0
      const ColorRGB dim = state.Cells[core + 2][core].Color;            // x = 0.2
      EXPECT_LT(dim.R, PhaseWheelColor(0).R / 4);
    } else {
      EXPECT_EQ(state.Cells[core + 5][core].Color, PhaseWheelColor(0));
      EXPECT_EQ(state.Cells[core][core + 5].Color, PhaseWheelColor(kPi / 2));
    }
  }
}

TEST(PhaseColouring, SameBytesOnAnyThreadCountAndRealArraysUntouched) {
  CellArray a = CellArray::Allocate(300, 301, true);
  for (std::size_t i = 0; i < a.Size(); ++i) {
    a.Re()[i] = std::sin(0.001 * i);
    a.Im()[i] = i % 97 == 0 ? std::nanf("") : std::cos(0.0007 * i);
  }
  CellArray b = CellArray::Allocate(300, 301, true);
  std::copy(a.Re(), a.Re() + 2 * a.Size(), b.Re());
  const PhaseColorParams p{{0, 299, 0, 300}, 1, true};
  ColorCellsByPhase(a, p, 1);
  ColorCellsByPhase(b, p, 7);
  for (std::size_t i = 0; i < a.Size(); ++i)
    ASSERT_EQ(a.Data()[i].Color, b.Data()[i].Color) << i;
  EXPECT_EQ(a.Data()[97].Color, ColorRGB{}); // no value: black
  CellArray real = CellArray::Allocate(2, 2);
  real[0][0].Color = {1, 2, 3};
  ColorCellsByPhase(real, p);
  EXPECT_EQ(real[0][0].Color, (ColorRGB{1, 2, 3}));
}

} // namespace
