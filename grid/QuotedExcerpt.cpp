/*
 * Builds the excerpt in one pass: printable ASCII is copied, a sequence that Utf8Length accepts is
 * copied whole, and AppendEscape writes any other byte.
 */
#include "grid/QuotedExcerpt.h"

#include <cstdio>

namespace psiview {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  std::size_t n = 0;
  unsigned min = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > text.size())
    return 0;
  // Keeps the payload bits of the lead byte: for n = 3 the mask is 0xFF >> 4 = 0x0F.
  unsigned cp = c & (0xFF >> (n + 1));
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80)
      return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  const bool c1Control = cp >= 0x80 && cp <= 0x9F;
  // Below min means an overlong form: E0 80 80 decodes to 0, under 0x800. C1 controls are
  // well-formed but do not print.
  return cp < min || cp > 0x10FFFF || surrogate || c1Control ? 0 : n;
}

void AppendEscape(std::string &out, unsigned char c) {
  switch (c) {
  case '\0':
    out += "\\0";
    return;
  case '\t':
    out += "\\t";
    return;
  case '\n':
    out += "\\n";
    return;
  case '\r':
    out += "\\r";
    return;
  default: {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += hex;
  }
  }
}

} // namespace

std::string QuotedExcerpt(std::string_view text, std::size_t maxChars) {
  std::string out = "'";
  // Counts characters, not bytes: an escape or a multibyte sequence adds one, so the result can
  // hold more than maxChars bytes.
  std::size_t shown = 0;
  std::size_t i = 0;
  for (; i < text.size() && shown < maxChars; ++shown) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t n = c >= 0x80 ? Utf8Length(text, i) : 0; n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      // Only one byte is consumed, so a valid character right after a broken sequence is still
      // recognised.
      AppendEscape(out, c);
      ++i;
    }
  }
  if (i < text.size())
    out += "…";
  out += "'";
  return out;
}

} // namespace psiview
