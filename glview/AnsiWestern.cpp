/*
 * Maps bytes to UTF-16 through one small table, and encodes by searching that same mapping, so
 * both directions stay in step.
 */
#include "glview/AnsiWestern.h"

namespace psiview {

namespace {

// Codes 128 to 159; 0 marks a code the code page leaves undefined.
constexpr char16_t kHighControls[32] = {
    u'\u20AC', 0,         u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', 0,         u'\u017D', 0,
    0,         u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', 0,         u'\u017E', u'\u0178'};

} // namespace

char16_t AnsiWesternChar(unsigned char code) {
  // The range test must come first to keep the index within 0 to 31; a 0 entry falls through, so
  // 0x81 returns U+0081.
  if (code >= 0x80 && code <= 0x9F && kHighControls[code - 0x80] != 0)
    return kHighControls[code - 0x80];
  return code;
}

std::string AnsiWesternBytes(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t ch : text) {
    char byte = '?';
    // The counter is an int because an unsigned char would wrap at 255 and loop forever on an
    // unmatched character such as U+0080.
    for (int code = 0; code < 256; ++code)
      if (AnsiWesternChar(static_cast<unsigned char>(code)) == ch) {
        byte = static_cast<char>(code);
        break;
      }
    out += byte;
  }
  return out;
}

} // namespace psiview
