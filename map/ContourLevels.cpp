/*
 * Picks contour levels, either by trying round step sizes and keeping the one whose level count
 * comes nearest the request, or by tidying a given list.
 */
#include "map/ContourLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace psiview {

namespace {

// m * 10^e from exact integers, so that levels print as the round numbers they are.
double Scaled(double integer, int e) {
  // Dividing by a positive power keeps both operands whole: 25 with e = -2 is 25 / 100, while 0.01
  // itself has no exact double.
  return e >= 0 ? integer * std::pow(10.0, e) : integer / std::pow(10.0, -e);
}

// The multiples k * m * 10^e / 2 (m in tenths: 10, 20, 25, 50) strictly inside (lo, hi).
std::vector<double> Multiples(double lo, double hi, int tenths, int e) {
  std::vector<double> out;
  const double step = Scaled(tenths, e - 1);
  // One spare step at each end covers rounding in the divisions; the strict test below drops what
  // falls outside.
  const double first = std::floor(lo / step) - 1, last = std::ceil(hi / step) + 1;
  if (last - first > 10000)
    return out;
  for (double k = first; k <= last; ++k) {
    const double v = Scaled(k * tenths, e - 1);
    if (v > lo && v < hi)
      out.push_back(v == 0 ? 0.0 : v);
  }
  return out;
}

} // namespace

std::vector<double> RoundLevels(double lo, double hi, int n) {
  // Two finite ends can still lie too far apart: from -1e308 to 1e308 the difference overflows to
  // infinity.
  if (n < 1 || !std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo) || !std::isfinite(hi - lo))
    return {};
  // For (0, 10) and n = 5 the ideal step is 2, so e0 is -1 and steps from 0.1 upwards are tried;
  // step 2 wins with 2, 4, 6, 8.
  const int e0 = static_cast<int>(std::floor(std::log10((hi - lo) / n))) - 1;
  std::vector<double> best;
  bool found = false;
  for (int e = e0; e <= e0 + 3; ++e)
    for (int tenths : {10, 20, 25, 50}) {
      std::vector<double> levels = Multiples(lo, hi, tenths, e);
      const long miss = std::labs(static_cast<long>(levels.size()) - n);
      const long bestMiss = std::labs(static_cast<long>(best.size()) - n);
      if (!found || miss < bestMiss || (miss == bestMiss && levels.size() < best.size())) {
        best = std::move(levels);
        found = true;
      }
    }
  return best;
}

std::vector<double> GivenLevels(std::vector<double> values) {
  // NaN has to go before the sort, whose comparison needs a consistent order; unique in turn needs
  // equal values side by side.
  values.erase(
      std::remove_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); }),
      values.end());
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

std::vector<double> ChooseLevels(const ContourRequest &request, double lo, double hi) {
  if (request.Count > 0)
    return RoundLevels(lo, hi, request.Count);
  return GivenLevels(request.Given);
}

} // namespace psiview
