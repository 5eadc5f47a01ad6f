/*
 * Recognises the missing-value words by comparing characters in a bounded range, so the text needs
 * no terminator; IsMissingWord is the same match, required to reach the word's last character.
 */
#include "grid/MissingValue.h"

#include "grid/NumberToken.h"

#include <cstddef>

namespace psiview {

namespace {

bool SameLetters(const char *p, std::string_view lower) {
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const char c = p[i] >= 'A' && p[i] <= 'Z' ? static_cast<char>(p[i] - 'A' + 'a') : p[i];
    if (c != lower[i])
      return false;
  }
  return true;
}

} // namespace

const char *MissingMarkerEnd(const char *p, const char *end) {
  if (p < end && (*p == '+' || *p == '-'))
    ++p;
  // The longer word first: "inf" is a prefix of "infinity".
  for (const std::string_view word : {"infinity", "inf", "nan"}) {
    const auto n = static_cast<std::ptrdiff_t>(word.size());
    // The length test comes first because SameLetters reads word.size() characters unchecked.
    // "info" is refused: an 'o' follows "inf".
    if (end - p >= n && SameLetters(p, word) && (p + n == end || IsStreamSpace(p[n])))
      return p + n;
  }
  return nullptr;
}

bool IsMissingWord(std::string_view word) {
  const char *end = word.data() + word.size();
  return !word.empty() && MissingMarkerEnd(word.data(), end) == end;
}

} // namespace psiview
