/*
 * Matches header names, or a text given by the user, to 1-based column numbers. A pair found for a
 * complex value can be turned into a question that gives each column's number and, where the list
 * reaches that far, its name. Case is folded byte by byte through the C locale, so a multi-byte
 * letter is not folded as one character.
 */
#include "grid/ComplexColumns.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace psiview {

namespace {

std::string Lower(std::string s) {
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF, which a plain char may hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// 1-based place of the first name equal (in any case) to one of `words`; 0: none.
std::int32_t FirstNamed(const std::vector<std::string> &names,
                        std::initializer_list<const char *> words) {
  // The names form the outer loop, so the earliest column wins whichever word it matches: "x",
  // "real", "re" gives 2 although "re" is the first word.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name = Lower(names[i]);
    for (const char *w : words)
      if (name == w)
        return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

} // namespace

std::optional<ValueColumns> ComplexColumnsNamed(const std::vector<std::string> &names) {
  const std::int32_t re = FirstNamed(names, {"re", "real"});
  const std::int32_t im = FirstNamed(names, {"im", "imag"});
  if (re == 0 || im == 0)
    return std::nullopt;
  return ValueColumns(re, im);
}

std::string ComplexOfferQuestion(const std::string &fileName, const ValueColumns &named,
                                 const std::vector<std::string> &names) {
  const auto column = [&](std::int32_t c) {
    const bool known = c >= 1 && c <= static_cast<std::int32_t>(names.size());
    return std::to_string(c) + (known ? " (" + names[static_cast<std::size_t>(c - 1)] + ")" : "");
  };
  return "Nagłówek pliku " + fileName + " nazywa kolumny " + column(named.Re) + " i " +
         column(named.Im) +
         ". Czy wczytać je jako część rzeczywistą i urojoną zespolonej Psi (\"Psi "
         "zespolone...\" w menu)?";
}

std::optional<std::int32_t> ColumnByNumberOrName(const std::string &text,
                                                 const std::vector<std::string> &names,
                                                 std::int32_t columnCount) {
  std::int32_t number = 0;
  const char *end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, number);
  // A whole number never falls through to the names, so one out of range gives nothing even if a
  // column bears it as its name.
  if (ec == std::errc() && ptr == end && !text.empty())
    return number >= 1 && number <= columnCount ? std::optional(number) : std::nullopt;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == text)
      return static_cast<std::int32_t>(i + 1);
  // A second pass, so that an exact match anywhere beats an earlier one differing in case: among
  // "PSI", "psi" the text "psi" gives 2, while "Psi" gives 1.
  const std::string lower = Lower(text);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (Lower(names[i]) == lower)
      return static_cast<std::int32_t>(i + 1);
  return std::nullopt;
}

} // namespace psiview
