/*
 * Turns the phase of complex cells into colours on an OKLab hue wheel. A colour goes from
 * WheelLinear through the shade factor and the sRGB transfer curve to bytes. ColorCellsByPhase
 * clips the window to the array with MakeWalk, splits the x rows among tasks and, when darkening,
 * runs a first pass for the largest magnitude, which has to be complete before the painting pass
 * can scale by it. Tasks share the cell array without locks, since each writes only the rows of
 * its own range.
 */
#include "plot/PhaseColors.h"

#include "grid/ParallelTasks.h"
#include "grid/UsableCpus.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace psiview {

namespace {

constexpr double kLightness = 0.75, kChroma = 0.125;
// OKLab's hue angle of sRGB red, so that phase 0 is red.
constexpr double kRedHue = 0.5104;

double SrgbChannel(double linear) {
  // Clamped before the curve because std::pow of a negative base with a fractional exponent is
  // NaN.
  const double c = std::clamp(linear, 0.0, 1.0);
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

std::uint8_t Byte(double channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255.0));
}

// The wheel in linear-light sRGB, before the scale and the transfer curve.
struct Linear {
  double R, G, B;
};

Linear WheelLinear(double radians) {
  const double h = radians + kRedHue;
  const double a = kChroma * std::cos(h), b = kChroma * std::sin(h);
  // OKLab's inverse: a matrix gives cone responses as cube roots, which are cubed here and then
  // mixed into linear sRGB.
  const double l = std::pow(kLightness + 0.3963377774 * a + 0.2158037573 * b, 3);
  const double m = std::pow(kLightness - 0.1055613458 * a - 0.0638541728 * b, 3);
  const double s = std::pow(kLightness - 0.0894841775 * a - 1.2914855480 * b, 3);
  return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
          -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
          -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

// The wheel's colour with its lightness scaled by `shade` (0..1) in perceived terms:
// the OKLab lightness and chroma both scale, which is the linear channels by shade^3.
ColorRGB Shaded(double radians, double shade) {
  if (std::isnan(radians) || std::isnan(shade))
    return {};
  const Linear c = WheelLinear(radians);
  // Half the shade leaves an eighth of the linear light: 0.5^3 = 0.125.
  const double f = shade * shade * shade;
  return {Byte(SrgbChannel(c.R * f)), Byte(SrgbChannel(c.G * f)), Byte(SrgbChannel(c.B * f))};
}

struct Walk {
  std::int64_t First = 0, Count = 0, Step = 1;
};

// Clips one axis to 0..count-1 in 64 bits, so negating or stepping the 32-bit bounds cannot
// overflow. A step below 1 becomes 1, which also keeps the divisions valid.
Walk MakeWalk(std::int32_t from, std::int32_t to, std::int32_t step, std::int32_t count) {
  Walk w;
  w.Step = std::max<std::int32_t>(step, 1);
  std::int64_t first = from;
  // Rounds up to whole steps: from -5 with step 3 adds 6 and starts at 1, still on the lattice of
  // -5.
  if (first < 0) // lattice points left of the array skipped, keeping the phase
    first += ((-first + w.Step - 1) / w.Step) * w.Step;
  const std::int64_t last = std::min<std::int64_t>(to, std::int64_t{count} - 1);
  w.First = first;
  // With first 1, last 9 and step 3 this is 8 / 3 + 1 = 3 points: 1, 4 and 7. An empty range gives
  // 0, on which ColorCellsByPhase returns early.
  w.Count = first > last ? 0 : (last - first) / w.Step + 1;
  return w;
}

unsigned ThreadsFor(unsigned requested, std::int64_t rows, std::int64_t cellCount) {
  if (requested > 0)
    return static_cast<unsigned>(
        std::clamp<std::int64_t>(requested, 1, std::max<std::int64_t>(rows, 1)));
  // One thread for each 65536 cells, capped by rows and CPUs: 200000 cells ask for 3, and fewer
  // than 131072 stay on one thread.
  const std::int64_t wanted = std::min<std::int64_t>(cellCount / 65536, rows);
  return wanted < 2 ? 1u : static_cast<unsigned>(std::min<std::int64_t>(wanted, UsableCpus()));
}

} // namespace

ColorRGB PhaseWheelColor(double radians) {
  return Shaded(radians, 1.0);
}

void ColorCellsByPhase(CellArray &cells, const PhaseColorParams &p, unsigned threads) {
  if (!cells.IsComplex())
    return;
  const Walk wx = MakeWalk(p.Window.IxFrom, p.Window.IxTo, p.Step, cells.Nx());
  const Walk wy = MakeWalk(p.Window.IyFrom, p.Window.IyTo, p.Step, cells.Ny());
  if (wx.Count == 0 || wy.Count == 0)
    return;
  const float *re = cells.Re(), *im = cells.Im();
  const std::size_t ny = static_cast<std::size_t>(cells.Ny());
  // Cells are stored with y running fastest, so a step in x skips ny entries. The inner loops go
  // over y to stay close in memory.
  const auto index = [&](std::int64_t i, std::int64_t j) {
    return static_cast<std::size_t>(wx.First + i * wx.Step) * ny +
           static_cast<std::size_t>(wy.First + j * wy.Step);
  };
  const unsigned n = ThreadsFor(threads, wx.Count, wx.Count * wy.Count);
  const auto rowsOf = [&](std::size_t t) {
    // Each range ends where the next begins, so no row is missed or done twice: 10 rows over 3
    // tasks give 0-3, 3-6 and 6-10.
    return std::pair{wx.Count * static_cast<std::int64_t>(t) / n,
                     wx.Count * static_cast<std::int64_t>(t + 1) / n};
  };
  // The largest |Psi| on the lattice, for the shade.
  std::vector<double> largest(n, 0.0);
  if (p.Darken)
    RunTasks(
        n,
        [&](std::size_t t) {
          const auto [from, to] = rowsOf(t);
          for (std::int64_t i = from; i < to; ++i)
            for (std::int64_t j = 0; j < wy.Count; ++j) {
              const std::size_t k = index(i, j);
              // Each task keeps its maximum in its own element, so no lock is needed, and the
              // overall maximum is the same for any split.
              const double a = std::hypot(static_cast<double>(re[k]), static_cast<double>(im[k]));
              if (a > largest[t]) // NaN passes over
                largest[t] = a;
            }
        },
        n);
  // Stays 0 when not darkening, where it is not read. If it is 0 while darkening, the shade below
  // is set to 0 instead of dividing by it.
  const double most = *std::max_element(largest.begin(), largest.end());
  GridCell *data = cells.Data();
  RunTasks(
      n,
      [&](std::size_t t) {
        const auto [from, to] = rowsOf(t);
        for (std::int64_t i = from; i < to; ++i)
          for (std::int64_t j = 0; j < wy.Count; ++j) {
            const std::size_t k = index(i, j);
            const double phase = std::atan2(static_cast<double>(im[k]), static_cast<double>(re[k]));
            double shade = 1.0;
            if (p.Darken)
              shade =
                  most > 0
                      ? std::hypot(static_cast<double>(re[k]), static_cast<double>(im[k])) / most
                      : 0.0;
            if (std::isnan(re[k]) || std::isnan(im[k]))
              shade = std::nan("");
            // The argument order matters: std::min returns its first argument when the comparison
            // involves NaN, so a NaN shade reaches Shaded and gives its default colour.
            data[k].Color = Shaded(phase, std::min(shade, 1.0));
          }
      },
      n);
}

} // namespace psiview
