#include "grid/NumberToken.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <limits>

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

// fast_float takes no leading "+", which the stream accepts.
template <class T> bool Convert(const char *p, const char *next, T &value) {
  if (p < next && *p == '+')
    ++p;
  T v = 0;
  fast_float::from_chars(p, next, v);
  if (std::isinf(v)) {
    // The stream's rule for a value out of range: fail, keeping the signed maximum.
    value = std::signbit(v) ? -std::numeric_limits<T>::max() : std::numeric_limits<T>::max();
    return false;
  }
  value = v;
  return true;
}

} // namespace

NumberScan ScanNumber(const char *p, const char *end) {
  if (p < end && (*p == '+' || *p == '-'))
    ++p;
  bool mantissa = false;
  p = SkipDigits(p, end, mantissa);
  if (p < end && *p == '.')
    p = SkipDigits(p + 1, end, mantissa);
  if (!mantissa || p == end || (*p != 'e' && *p != 'E'))
    return {p, mantissa};
  ++p;
  if (p < end && (*p == '+' || *p == '-'))
    ++p;
  bool exponent = false;
  p = SkipDigits(p, end, exponent);
  return {p, exponent};
}

bool ConvertFloat(const char *p, const char *next, float &value) {
  return Convert(p, next, value);
}

bool ConvertDouble(const char *p, const char *next, double &value) {
  return Convert(p, next, value);
}
