#pragma once
// The number grammar of the data files, exactly as a C++ stream's number extraction
// reads it: the longest run of [sign] digits [. digits] [e|E [sign] digits] (the
// exponent only after a digit), which is a number when the mantissa holds a digit and
// an exponent letter is followed by a digit. Conversion is locale-free.
#include <cstdint>

namespace psiview {

struct NumberScan {
  const char *Next = nullptr; // first character after the characters consumed
  bool Valid = false;         // the consumed characters form a number
  // False when the number is surely below 1e301 in magnitude, so it cannot overflow
  // a double and need not be converted just to see whether the stream accepts it.
  bool MayOverflow = false;
};

// Consumes from p (a non-blank character) up to end, as the stream would.
NumberScan ScanNumber(const char *p, const char *end);

// Convert a token that ScanNumber accepted ([p, next)). False, with `value` unchanged,
// when the value lies beyond the type's range or the converter does not take the whole
// token.
bool ConvertFloat(const char *p, const char *next, float &value);
bool ConvertDouble(const char *p, const char *next, double &value);

// The characters a stream skips between numbers: blank, tab, LF, VT, FF, CR.
inline bool IsStreamSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace psiview
