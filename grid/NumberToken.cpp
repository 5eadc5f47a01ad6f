#include "grid/NumberToken.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <system_error>

namespace psiview {

namespace {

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

// Whether the mantissa of a number token holds a digit other than 0.
bool NonzeroMantissa(const char *p, const char *next) {
  for (; p < next && *p != 'e' && *p != 'E'; ++p)
    if (*p >= '1' && *p <= '9')
      return true;
  return false;
}

} // namespace

ValueScan ScanValueSlowly(const char *p, const char *end) {
  const NumberScan scan = ScanNumber(p, end);
  ValueScan v;
  v.Next = scan.Next;
  v.Valid = scan.Valid;
  if (!scan.Valid)
    return v;
  v.Fits = ConvertFloat(p, scan.Next, v.Value);
  // The fast path never gets here with such a number: it takes none below 1e-22.
  v.Underflow = v.Fits && v.Value == 0.0f && NonzeroMantissa(p, scan.Next);
  double d = 0.0;
  v.FitsDouble = v.Fits || ConvertDouble(p, scan.Next, d);
  return v;
}

bool ConvertFloat(const char *p, const char *next, float &value) {
  return Convert(p, next, value);
}

bool ConvertDouble(const char *p, const char *next, double &value) {
  return Convert(p, next, value);
}

} // namespace psiview
