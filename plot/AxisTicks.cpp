#include "plot/AxisTicks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace psiview {

namespace {

constexpr int kMinTicks = 4, kMaxTicks = 8;
constexpr double kEndSlack = 1e-9;
// Of the ends' magnitude: a float's rounding (2^-24) twice over, and room to spare.
constexpr double kFloatSlack = 1.0 / (1 << 21);

// A step m * 10^e held as its parts, so that tick values are computed from exact
// integers and one correctly rounded scaling.
struct RoundStep {
  int Mantissa; // 1, 2 or 5
  int Exponent;
  double Value() const { return Scale(Mantissa, Exponent); }
  static double Scale(double integer, int exponent) {
    return exponent >= 0 ? integer * std::pow(10.0, exponent) : integer / std::pow(10.0, -exponent);
  }
};

struct Span {
  double Lo, Hi;
};

// The integer multiples k of the step with lo <= k * step <= hi.
void MultipleRange(const RoundStep &s, Span span, long long &first, long long &last) {
  const double step = s.Value();
  // Beyond what a double resolves at this magnitude there are no distinct ticks.
  if (std::max(std::fabs(span.Lo), std::fabs(span.Hi)) / step > 1e15) {
    first = 1;
    last = 0;
    return;
  }
  first = static_cast<long long>(std::ceil(span.Lo / step));
  last = static_cast<long long>(std::floor(span.Hi / step));
  // The division may land a hair off an exact multiple: test the neighbours exactly.
  while (RoundStep::Scale(static_cast<double>(first - 1) * s.Mantissa, s.Exponent) >= span.Lo)
    --first;
  while (RoundStep::Scale(static_cast<double>(first) * s.Mantissa, s.Exponent) < span.Lo)
    ++first;
  while (RoundStep::Scale(static_cast<double>(last + 1) * s.Mantissa, s.Exponent) <= span.Hi)
    ++last;
  while (RoundStep::Scale(static_cast<double>(last) * s.Mantissa, s.Exponent) > span.Hi)
    --last;
}

long long CountFor(const RoundStep &s, Span span) {
  long long first = 0, last = 0;
  MultipleRange(s, span, first, last);
  return last - first + 1;
}

// How far a count lies outside 4..8 (0 inside).
long long Miss(long long count) {
  return count < kMinTicks ? kMinTicks - count : (count > kMaxTicks ? count - kMaxTicks : 0);
}

RoundStep BestStep(Span span) {
  const int e0 = static_cast<int>(std::floor(std::log10(span.Hi - span.Lo))) - 2;
  RoundStep best{1, e0};
  long long bestMiss = -1, bestCount = 0;
  // From about width / 200 up to width: every candidate 1-2-5 step in between.
  for (int e = e0; e <= e0 + 3; ++e)
    for (int m : {1, 2, 5}) {
      const RoundStep s{m, e};
      const long long count = CountFor(s, span);
      const long long miss = Miss(count);
      // Fewest misses; among equals the step nearest six ticks, then more ticks.
      const bool better =
          bestMiss < 0 || miss < bestMiss ||
          (miss == bestMiss &&
           (std::llabs(count - 6) < std::llabs(bestCount - 6) ||
            (std::llabs(count - 6) == std::llabs(bestCount - 6) && count > bestCount)));
      if (better) {
        best = s;
        bestMiss = miss;
        bestCount = count;
      }
    }
  return best;
}

std::string Chars(double value, std::chars_format format, int precision) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, format, precision);
  return std::string(text, result.ptr);
}

AxisTicks TicksWithin(double from, double to, double relativeSlack) {
  AxisTicks ticks;
  if (!std::isfinite(from) || !std::isfinite(to))
    return ticks;
  if (from == to) {
    ticks.Values.push_back(from);
    return ticks;
  }
  const double lo = std::min(from, to), hi = std::max(from, to);
  const double width = hi - lo;
  if (!std::isfinite(width))
    return ticks; // wider than a double can say
  // An end that computed arithmetic left a hair short of a round value keeps it.
  const double slack =
      std::max(width * kEndSlack, std::max(std::fabs(lo), std::fabs(hi)) * relativeSlack);
  const Span span{lo - slack, hi + slack};
  const RoundStep s = BestStep(span);
  long long first = 0, last = 0;
  MultipleRange(s, span, first, last);
  ticks.Step = s.Value();
  for (long long k = first; k <= last; ++k)
    ticks.Values.push_back(RoundStep::Scale(static_cast<double>(k) * s.Mantissa, s.Exponent));
  if (from > to)
    std::reverse(ticks.Values.begin(), ticks.Values.end());
  return ticks;
}

} // namespace

AxisTicks ChooseTicks(double from, double to) {
  return TicksWithin(from, to, 0.0);
}

AxisTicks ChooseValueTicks(double from, double to) {
  return TicksWithin(from, to, kFloatSlack);
}

namespace {

// The text of value on an axis of this step whose largest tick has this magnitude.
std::string TextAt(double value, double step, double largest) {
  step = std::fabs(step);
  if (!std::isfinite(value) || !(step > 0))
    return GeneralText(value); // no step to follow (a single-valued axis)
  if (std::fabs(value) < step * 1e-6)
    return "0";
  const double magnitude = std::max(largest, step);
  const int top = static_cast<int>(std::floor(std::log10(magnitude)));
  const int bottom = static_cast<int>(std::floor(std::log10(step) + 1e-9));
  if (top >= 6 || top <= -5) // long numbers in scientific form
    return Chars(value, std::chars_format::scientific, std::clamp(top - bottom, 0, 16));
  return Chars(value, std::chars_format::fixed, std::max(0, -bottom));
}

} // namespace

std::string TickText(double value, double step) {
  return TextAt(value, step, std::fabs(value));
}

std::string TickText(double value, const AxisTicks &ticks) {
  double largest = std::fabs(value);
  for (const double v : ticks.Values)
    if (std::isfinite(v))
      largest = std::max(largest, std::fabs(v));
  return TextAt(value, ticks.Step, largest);
}

std::string ScientificText(double value) {
  return Chars(value, std::chars_format::scientific, 2);
}

std::string GeneralText(double value) {
  return Chars(value, std::chars_format::general, 6);
}

} // namespace psiview
