/*
 * Reduces a complex point to the one float that is drawn. QuantityOf does this for a single point,
 * and ApplyQuantity runs it over the whole array in parallel, writing only the cells' values, so
 * both parts stay and another quantity can be applied later. QuantitiesAt works from the parts of
 * complex cells, so its result does not depend on which quantity was last written.
 */
#include "plot/Quantity.h"

#include "grid/ParallelTasks.h"
#include "grid/UsableCpus.h"
#include "plot/AxisTicks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace psiview {

double PhaseOf(float re, float im) {
  if (std::isnan(re) || std::isnan(im))
    return std::nan("");
  const double phase = std::atan2(static_cast<double>(im), static_cast<double>(re));
  // atan2 gives -pi for a negative real part with an imaginary part of -0.0; (-1, -0.0) thus
  // becomes pi, the same as (-1, 0.0).
  return phase == -std::numbers::pi ? std::numbers::pi : phase;
}

float QuantityOf(float re, float im, ComplexQuantity q) {
  if (std::isnan(re) || std::isnan(im))
    return std::nanf("");
  const double r = re, i = im;
  switch (q) {
  case ComplexQuantity::Re:
    return re;
  case ComplexQuantity::Im:
    return im;
  case ComplexQuantity::Abs:
    return static_cast<float>(std::hypot(r, i));
  case ComplexQuantity::Abs2:
    return static_cast<float>(r * r + i * i);
  case ComplexQuantity::Arg:
    return static_cast<float>(PhaseOf(re, im));
  }
  return std::nanf("");
}

PointQuantities QuantitiesAt(const CellArray &cells, std::int32_t ix, std::int32_t iy) {
  // iy runs fastest: with Ny 5 the point (2, 3) is element 13.
  const std::size_t i = static_cast<std::size_t>(ix) * cells.Ny() + iy;
  PointQuantities p;
  p.Re = cells.IsComplex() ? cells.Re()[i] : cells.Data()[i].Value;
  p.Im = cells.IsComplex() ? cells.Im()[i] : 0.0f;
  // One missing part makes the whole point missing, so a number is not paired with a gap.
  if (std::isnan(p.Re) || std::isnan(p.Im))
    p.Re = p.Im = std::nanf("");
  p.Abs2 = QuantityOf(p.Re, p.Im, ComplexQuantity::Abs2);
  p.Arg = PhaseOf(p.Re, p.Im);
  return p;
}

std::string ComplexReadoutText(const PointQuantities &p) {
  return "Re=" + GeneralText(p.Re) + "  Im=" + GeneralText(p.Im) +
         "  |Psi|^2=" + GeneralText(p.Abs2) + "  arg=" + GeneralText(p.Arg);
}

void ApplyQuantity(CellArray &cells, ComplexQuantity q, unsigned threads) {
  if (!cells.IsComplex())
    return;
  const std::size_t n = cells.Size();
  constexpr std::size_t kPerTask = std::size_t{1} << 18;
  // Rounded down: 1,000,000 points make 3 tasks, and fewer than 524,288 stay in one.
  const std::size_t tasks = std::max<std::size_t>(1, n / kPerTask);
  const unsigned used =
      threads > 0 ? threads : static_cast<unsigned>(std::min<std::size_t>(tasks, UsableCpus()));
  const float *re = cells.Re(), *im = cells.Im();
  GridCell *data = cells.Data();
  RunTasks(
      tasks,
      [&](std::size_t t) {
        // A task ends where the next begins by the same formula, so no point is skipped or written
        // twice: 10 points in 3 tasks split at 3 and 6.
        for (std::size_t i = n * t / tasks; i < n * (t + 1) / tasks; ++i)
          data[i].Value = QuantityOf(re[i], im[i], q);
      },
      used);
}

const char *ComplexQuantityName(ComplexQuantity q) {
  switch (q) {
  case ComplexQuantity::Re:
    return "Re Psi";
  case ComplexQuantity::Im:
    return "Im Psi";
  case ComplexQuantity::Abs:
    return "|Psi|";
  case ComplexQuantity::Abs2:
    return "|Psi|^2";
  case ComplexQuantity::Arg:
    return "arg Psi";
  }
  return "";
}

const char *QuantityWord(ComplexQuantity q) {
  switch (q) {
  case ComplexQuantity::Re:
    return "re";
  case ComplexQuantity::Im:
    return "im";
  case ComplexQuantity::Abs:
    return "abs";
  case ComplexQuantity::Abs2:
    return "abs2";
  case ComplexQuantity::Arg:
    return "arg";
  }
  return "";
}

std::optional<ComplexQuantity> QuantityFromWord(const std::string &word) {
  std::string lower = word;
  // tolower is undefined for a negative char, hence the unsigned parameter.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const ComplexQuantity q : kAllQuantities)
    if (lower == QuantityWord(q))
      return q;
  return std::nullopt;
}

} // namespace psiview
