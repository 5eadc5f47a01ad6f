#include "grid/NumberToken.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <system_error>

namespace psiview {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

const char *SkipDigits(const char *p, const char *end, bool &any) {
  while (p < end && IsDigit(*p)) {
    ++p;
    any = true;
  }
  return p;
}

// A bound on the decimal exponent of the number: integer digits plus the written
// exponent (leading zeros only make it larger). Long exponents count as unbounded.
bool BeyondSafeMagnitude(std::ptrdiff_t integerDigits, const char *exp, const char *end,
                         bool negative) {
  if (end - exp > 4)
    return true;
  long e = 0;
  for (; exp < end; ++exp)
    e = 10 * e + (*exp - '0');
  return integerDigits + (negative ? -e : e) > 300;
}

// fast_float takes no leading "+", which the stream accepts. A value beyond the type's
// range fails and leaves `value` as it was: a cell that was not read keeps its initial
// value rather than a made-up maximum. Underflow gives zero or a subnormal and is a
// number, as it is for the stream.
template <class T> bool Convert(const char *p, const char *next, T &value) {
  if (p < next && *p == '+')
    ++p;
  T v = 0;
  const auto [end, ec] = fast_float::from_chars(p, next, v);
  if (ec != std::errc() && ec != std::errc::result_out_of_range)
    return false;
  if (end != next || std::isinf(v))
    return false;
  value = v;
  return true;
}

} // namespace

NumberScan ScanNumber(const char *p, const char *end) {
  if (p < end && (*p == '+' || *p == '-'))
    ++p;
  bool mantissa = false;
  const char *integer = p;
  p = SkipDigits(p, end, mantissa);
  const std::ptrdiff_t integerDigits = p - integer;
  if (p < end && *p == '.')
    p = SkipDigits(p + 1, end, mantissa);
  if (!mantissa || p == end || (*p != 'e' && *p != 'E'))
    return {p, mantissa, integerDigits > 300};
  ++p;
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-'))
    ++p;
  bool exponent = false;
  const char *digits = p;
  p = SkipDigits(p, end, exponent);
  return {p, exponent, BeyondSafeMagnitude(integerDigits, digits, p, negative)};
}

bool ConvertFloat(const char *p, const char *next, float &value) {
  return Convert(p, next, value);
}

bool ConvertDouble(const char *p, const char *next, double &value) {
  return Convert(p, next, value);
}

} // namespace psiview
