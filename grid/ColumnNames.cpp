/*
 * Splits header lines into words at blanks and takes them as column names only if their count fits
 * the file and none is a number. The resulting list is then used by 1-based column number: to list
 * the names as text, to turn a given text into a column, and to label the quantity shown. An empty
 * list is a normal result, which the other functions accept.
 */
#include "grid/ColumnNames.h"

#include "grid/NumberToken.h"

#include <charconv>
#include <sstream>

namespace psiview {

namespace {

constexpr const char *kFields = "#! FIELDS";

// The words of a header line after its leading "#" (or "#! FIELDS").
std::vector<std::string> Words(const std::string &line, std::size_t skip) {
  // substr throws for a start beyond the end, so a line shorter than `skip` is cut at its own end
  // and gives no words.
  std::istringstream in(line.substr(std::min(skip, line.size())));
  std::vector<std::string> words;
  for (std::string w; in >> w;)
    words.push_back(w);
  return words;
}

bool AnyNumber(const std::vector<std::string> &words) {
  for (const std::string &w : words) {
    const NumberScan scan = ScanNumber(w.data(), w.data() + w.size());
    // A number counts only when it takes up the whole word; a name that merely begins with one is
    // still a name.
    if (scan.Valid && scan.Next == w.data() + w.size())
      return true;
  }
  return false;
}

} // namespace

bool IsFieldsLine(const std::string &line) {
  return line.rfind(kFields, 0) == 0;
}

std::vector<std::string> ColumnNamesFrom(const std::string &fieldsLine,
                                         const std::string &lastHeaderLine, int columnCount) {
  if (columnCount <= 0)
    return {};
  for (auto words : {Words(fieldsLine, std::string(kFields).size()), Words(lastHeaderLine, 1)})
    if (static_cast<int>(words.size()) == columnCount && !AnyNumber(words))
      return words;
  return {};
}

std::string ColumnNamesText(const std::vector<std::string> &names, int column) {
  if (column < 1 || column > static_cast<int>(names.size()))
    return {};
  std::string text = "Kolumna " + std::to_string(column) + ": " +
                     names[static_cast<std::size_t>(column - 1)] + "\nKolumny pliku:";
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "\n" + to_string.
    text += '\n';
    text += std::to_string(i + 1);
    text += ": ";
    text += names[i];
  }
  return text;
}

std::optional<int> ColumnNamed(const std::vector<std::string> &names, int columnCount,
                               const std::string &text) {
  int number = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // A text that is entirely a number is settled here, even out of range: with 3 columns, "7" gives
  // nothing and is not looked up as a name. "3a" stops short of the end and an empty text does not
  // parse, so both go on to the names.
  if (ec == std::errc() && ptr == text.data() + text.size())
    return number >= 1 && number <= columnCount ? std::optional<int>(number) : std::nullopt;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == text)
      return static_cast<int>(i) + 1;
  return std::nullopt;
}

std::string QuantityName(const std::vector<std::string> &names, int column, bool squared) {
  const std::string name = column >= 1 && column <= static_cast<int>(names.size())
                               ? names[static_cast<std::size_t>(column - 1)]
                               : std::string("Psi");
  return squared ? "|" + name + "|^2" : name;
}

} // namespace psiview
