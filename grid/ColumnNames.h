#pragma once
// The names a data file's header gives its columns: the words of a "#! FIELDS" line,
// else those of the last "#" header line, when their count is the file's column
// count. Shown beside the column choice so that the user sees what a column holds.
#include <optional>
#include <string>
#include <vector>

namespace psiview {

// Empty when neither line names exactly columnCount columns (a line whose words
// include a number names nothing).
std::vector<std::string> ColumnNamesFrom(const std::string &fieldsLine,
                                         const std::string &lastHeaderLine, int columnCount);

// Whether a header line is a "#! FIELDS" line.
bool IsFieldsLine(const std::string &line);

// "Kolumna 3: file.free" and the list of all names, one per line; empty without names
// or for a column beyond them.
std::string ColumnNamesText(const std::vector<std::string> &names, int column);

// The column (from 1) a command line names: a number within 1..columnCount, or a name
// the header gives (the first column of that name). nullopt when it is neither.
std::optional<int> ColumnNamed(const std::vector<std::string> &names, int columnCount,
                               const std::string &text);

// What the shown column is called on the picture: its header name, else "Psi";
// squared as "|name|^2" when the square is shown.
std::string QuantityName(const std::vector<std::string> &names, int column, bool squared);

} // namespace psiview
