#include "dialogs/BoxNumbers.h"

#include "grid/PsiError.h"
#include "grid/QuotedExcerpt.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace psiview {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// "Pole „Krok” zawiera 'abc', co nie jest poprawną liczbą." or, for an empty or
// blank box, "Pole „Krok” jest puste, a powinno zawierać liczbę."
// `what` names the kind of number as in "nie jest poprawną liczbą", `wanted` as in
// "powinno zawierać liczbę".
[[noreturn]] void Refuse(const std::string &text, std::string_view box, const char *what,
                         const char *wanted) {
  const std::string field = box.empty() ? std::string("Pole") : "Pole „" + std::string(box) + "”";
  if (Trimmed(text).empty())
    throw PsiError(field + " jest puste, a powinno zawierać " + wanted + ".");
  if (box.empty())
    throw PsiError(QuotedExcerpt(text) + " nie jest poprawną " + what);
  throw PsiError(field + " zawiera " + QuotedExcerpt(text) + ", co nie jest poprawną " + what +
                 ".");
}

[[noreturn]] void NotAFloat(const std::string &text, std::string_view box) {
  Refuse(text, box, "liczbą", "liczbę");
}

[[noreturn]] void NotAnInt(const std::string &text, std::string_view box) {
  Refuse(text, box, "liczbą całkowitą", "liczbę całkowitą");
}

// Rewrites the locale's number into the C form std::from_chars reads. Only digits,
// one leading sign, the separator and an exponent may appear, so words such as
// "inf" or "nan", which from_chars would take, never pass.
bool ToCNumber(std::string_view text, std::string_view separator, std::string &out) {
  out.clear();
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    if (text[0] == '-')
      out += '-';
    text.remove_prefix(1);
  }
  const bool startsWithSeparator = !separator.empty() && text.starts_with(separator);
  if (text.empty() || (!startsWithSeparator && (text[0] < '0' || text[0] > '9')))
    return false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
      out += '.';
      i += separator.size();
      continue;
    }
    const char c = text[i];
    const bool digit = c >= '0' && c <= '9';
    const bool exponentPart = c == 'e' || c == 'E' || c == '+' || c == '-';
    if (!digit && !exponentPart)
      return false;
    out += c;
    ++i;
  }
  return true;
}

} // namespace

double BoxToFloat(const std::string &text, std::string_view decimalSeparator,
                  std::string_view box) {
  std::string c;
  if (!ToCNumber(Trimmed(text), decimalSeparator, c))
    NotAFloat(text, box);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(c.data(), c.data() + c.size(), value);
  if (ec != std::errc() || end != c.data() + c.size() || !std::isfinite(value))
    NotAFloat(text, box);
  return value;
}

std::int32_t BoxToInt(const std::string &text, std::string_view box) {
  std::string_view t = Trimmed(text);
  const bool plus = t.starts_with('+');
  if (plus)
    t.remove_prefix(1);
  // from_chars takes a minus sign itself but neither a second sign nor blanks.
  const std::string_view digits = (!plus && t.starts_with('-')) ? t.substr(1) : t;
  if (digits.empty() || digits[0] < '0' || digits[0] > '9')
    NotAnInt(text, box);
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (ec != std::errc() || end != t.data() + t.size())
    NotAnInt(text, box);
  return value;
}

} // namespace psiview
