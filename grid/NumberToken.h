#pragma once
// The number grammar of the data files, exactly as a C++ stream's number extraction
// reads it: the longest run of [sign] digits [. digits] [e|E [sign] digits] (the
// exponent only after a digit), which is a number when the mantissa holds a digit and
// an exponent letter is followed by a digit. Conversion is locale-free. The scanners
// are inline: the value reader calls them for every number of a file.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace psiview {

struct NumberScan {
  const char *Next = nullptr; // first character after the characters consumed
  bool Valid = false;         // the consumed characters form a number
  // False when the number is surely below 1e301 in magnitude, so it cannot overflow
  // a double and need not be converted just to see whether the stream accepts it.
  bool MayOverflow = false;
};

// Consumes from p (a non-blank character) up to end, as the stream would.
inline NumberScan ScanNumber(const char *p, const char *end);

// A number of the value column: the grammar of ScanNumber and the float of
// ConvertFloat in one go over the characters. Short decimals (at most 19 digits, a
// power of ten up to 22) are converted exactly in double arithmetic and rounded to
// float, which gives the correctly rounded float unless the double lies exactly
// halfway between two floats; those and all other numbers go through ConvertFloat
// (ScanValueSlowly).
struct ValueScan {
  const char *Next = nullptr; // as NumberScan::Next when Valid
  bool Valid = false;         // the characters form a number
  bool Fits = false;          // within float's range: Value holds it
  bool FitsDouble = false;    // within double's range (always when Fits)
  float Value = 0.0f;
  bool Underflow = false; // a nonzero number below float's range: Value is a zero
};
inline ValueScan ScanValue(const char *p, const char *end);
// The same through ScanNumber, ConvertFloat and ConvertDouble.
ValueScan ScanValueSlowly(const char *p, const char *end);

// Convert a token that ScanNumber accepted ([p, next)). False, with `value` unchanged,
// when the value lies beyond the type's range or the converter does not take the whole
// token.
bool ConvertFloat(const char *p, const char *next, float &value);
bool ConvertDouble(const char *p, const char *next, double &value);

// The characters a stream skips between numbers: blank, tab, LF, VT, FF, CR.
inline bool IsStreamSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

namespace number_detail {

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// 1 when a sign stands at p, else 0. Signs come and go at random in data files, so
// this is arithmetic rather than a branch.
inline std::ptrdiff_t SignLength(const char *p, const char *end) {
  const char c = p < end ? *p : '\0';
  return static_cast<std::ptrdiff_t>((c == '+') | (c == '-'));
}

// The non-negative f, negated when `negative` (a -0 stays -0), without a branch.
inline float WithSign(float f, bool negative) {
  return std::bit_cast<float>(std::bit_cast<std::uint32_t>(f) |
                              (static_cast<std::uint32_t>(negative) << 31));
}

inline std::uint64_t Load8(const char *p) {
  std::uint64_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Whether all eight bytes are ASCII digits (in any byte order).
inline bool EightDigits(std::uint64_t v) {
  return ((v & 0xF0F0F0F0F0F0F0F0u) | (((v + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4)) ==
         0x3333333333333333u;
}

// The value of eight digits loaded little-endian.
inline std::uint64_t EightDigitsValue(std::uint64_t v) {
  v = (v & 0x0F0F0F0F0F0F0F0Fu) * 2561 >> 8;
  v = (v & 0x00FF00FF00FF00FFu) * 6553601 >> 16;
  return (v & 0x0000FFFF0000FFFFu) * 42949672960001u >> 32;
}

// A run of digits expected short (an integer part, an exponent): byte by byte.
inline const char *SkipShortDigits(const char *p, const char *end) {
  while (p < end && IsDigit(*p))
    ++p;
  return p;
}

// A run expected long (a fraction): eight at a time first.
inline const char *SkipLongDigits(const char *p, const char *end) {
  while (end - p >= 8 && EightDigits(Load8(p)))
    p += 8;
  return SkipShortDigits(p, end);
}

// A bound on the decimal exponent of the number: integer digits plus the written
// exponent (leading zeros only make it larger). Long exponents count as unbounded.
inline bool BeyondSafeMagnitude(std::ptrdiff_t integerDigits, const char *exp, const char *end,
                                bool negative) {
  if (end - exp <= 2 && integerDigits <= 200) // the usual case: below 1e300 for sure
    return false;
  if (end - exp > 4)
    return true;
  long e = 0;
  for (; exp < end; ++exp)
    e = 10 * e + (*exp - '0');
  return integerDigits + (negative ? -e : e) > 300;
}

// A double exactly halfway between two adjacent floats of the normal range: the only
// doubles whose rounding to float can differ from rounding the decimal itself.
inline bool IsFloatMidpoint(double d) {
  return (std::bit_cast<std::uint64_t>(d) & 0x1FFFFFFFu) == 0x10000000u;
}

// Within 16 units in the last place of such a midpoint (never near a power of two,
// where the unit changes: the midpoints there lie 2^28 units away).
inline bool NearFloatMidpoint(double d) {
  const std::uint64_t low = std::bit_cast<std::uint64_t>(d) & 0x1FFFFFFFu;
  return low - (0x10000000u - 16) <= 32;
}

inline constexpr double kInversePowers[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                            1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                            1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};

inline constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Adds the digits from p to the mantissa while it has room for 19; counts them all.
// Eight at a time first where the run is expected long.
template <bool kLong>
inline const char *AddDigits(const char *p, const char *end, std::uint64_t &mantissa,
                             std::ptrdiff_t &count) {
  if constexpr (kLong && std::endian::native == std::endian::little) {
    while (end - p >= 8 && count <= 11 && EightDigits(Load8(p))) {
      mantissa = 100000000 * mantissa + EightDigitsValue(Load8(p));
      p += 8;
      count += 8;
    }
  }
  for (; p < end && IsDigit(*p); ++p, ++count)
    if (count < 19)
      mantissa = 10 * mantissa + static_cast<unsigned>(*p - '0');
  return p;
}

} // namespace number_detail

[[gnu::always_inline]] inline NumberScan ScanNumber(const char *p, const char *end) {
  using namespace number_detail;
  p += SignLength(p, end);
  const char *integer = p;
  p = SkipShortDigits(p, end);
  const std::ptrdiff_t integerDigits = p - integer;
  bool mantissa = integerDigits > 0;
  if (p < end && *p == '.') {
    const char *fraction = ++p;
    p = SkipLongDigits(p, end);
    mantissa = mantissa || p > fraction;
  }
  if (!mantissa || p == end || (*p != 'e' && *p != 'E'))
    return {p, mantissa, integerDigits > 300};
  ++p;
  const bool negative = p < end && *p == '-';
  p += SignLength(p, end);
  const char *digits = p;
  p = SkipShortDigits(p, end);
  return {p, p > digits, BeyondSafeMagnitude(integerDigits, digits, p, negative)};
}

[[gnu::always_inline]] inline ValueScan ScanValue(const char *p, const char *end) {
  using namespace number_detail;
  const char *const start = p;
  const bool negative = p < end && *p == '-';
  p += SignLength(p, end);
  std::uint64_t mantissa = 0;
  std::ptrdiff_t count = 0;
  p = AddDigits<false>(p, end, mantissa, count);
  std::ptrdiff_t fraction = 0;
  if (p < end && *p == '.') {
    const std::ptrdiff_t before = count;
    p = AddDigits<true>(p + 1, end, mantissa, count);
    fraction = count - before;
  }
  if (count == 0 || count > 19)
    return ScanValueSlowly(start, end);
  long exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char *q = p + 1;
    const bool below = q < end && *q == '-';
    q += SignLength(q, end);
    const char *first = q;
    while (q < end && IsDigit(*q) && q - first < 4)
      exponent = 10 * exponent + (*q++ - '0');
    if (q == first || (q < end && IsDigit(*q)))
      return ScanValueSlowly(start, end); // no exponent digit, or a long exponent
    exponent = below ? -exponent : exponent;
    p = q;
  }
  const long power = exponent - static_cast<long>(fraction);
  if (mantissa > (std::uint64_t{1} << 53) || power < -22 || power > 22)
    return ScanValueSlowly(start, end);
  // Well inside float's normal range: at most 9e15 x 1e22, at least 1e-22.
  double d = static_cast<double>(mantissa);
  if (power >= 0) {
    d *= kExactPowers[power]; // both exact, one rounding: the correctly rounded double
  } else {
    // Two roundings put the product within 2 units in the last place of the exact
    // quotient; where no float midpoint lies that near, both round to the same float.
    const double near = d * kInversePowers[-power];
    if (!NearFloatMidpoint(near))
      return {p, true, true, true, WithSign(static_cast<float>(near), negative)};
    d /= kExactPowers[-power];
  }
  if (IsFloatMidpoint(d))
    return ScanValueSlowly(start, end);
  return {p, true, true, true, WithSign(static_cast<float>(d), negative)};
}

} // namespace psiview
