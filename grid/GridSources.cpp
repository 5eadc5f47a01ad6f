/*
 * Turns text into a GridParam along two separate paths. For a header grid, the data file's second
 * line is read whole and its dimension decided first, which fixes how many integers are then
 * collected from it. For a parameter file, tokens are converted to doubles, two of them are cut
 * down to counts, and the extents are checked last. The paths share only helpers, and no state is
 * kept between calls.
 */
#include "grid/GridSources.h"

#include "grid/NumberToken.h"
#include "grid/PsiError.h"
#include "grid/QuotedExcerpt.h"
#include "grid/RegularFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <vector>

namespace psiview {

namespace {

// Runs are refused by length before conversion, leading zeros included: 000000000041 has 12
// characters and fails, although its value would fit.
constexpr std::size_t kMaxIntegerRun = 11;
constexpr int kGridNumberCount = 7;
// No number or grid line of a real file comes near these; longer ones are refused
// without being held whole.
constexpr std::size_t kLongestToken = 1000;
constexpr std::size_t kLongestGridLine = 1 << 20;

std::string GridLineError(const std::string &dataFile, const std::string &what) {
  return "Błędne parametry sieci w pliku " + BareFileName(dataFile) + ": " + what + ".";
}

// `what` comes without a full stop, since one is added here; ReadGridFile trims a caught message
// for that reason.
std::string GridFileError(const std::string &parFile, const std::string &what) {
  return "Błędny plik parametrów sieci " + BareFileName(parFile) + ": " + what + ".";
}

struct FileCloser {
  void operator()(std::FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenOrThrow(const std::string &path) {
  const int fd = OpenRegularFile(path);
  std::FILE *f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
  if (f == nullptr) {
    // fdopen takes over the descriptor only on success, so after a failure it must be closed here.
    if (fd >= 0)
      ::close(fd);
    throw PsiError("Nie można otworzyć pliku " + BareFileName(path) + ".");
  }
  return FilePtr(f);
}

// Line 2 read whole (a longer line is accepted, not cut at the parser's 199
// characters, up to a bound no grid line comes near); an absent line reads as empty.
std::string ReadSecondLine(const std::string &dataFile) {
  const FilePtr in = OpenOrThrow(dataFile);
  int c = 0;
  while ((c = getc_unlocked(in.get())) != EOF && c != '\n') {
  }
  std::string line;
  while ((c = getc_unlocked(in.get())) != EOF && c != '\n') {
    if (line.size() == kLongestGridLine) {
      throw PsiError(GridLineError(dataFile, "wiersz sieci ma więcej niż " +
                                                 std::to_string(kLongestGridLine) + " znaków"));
    }
    line += static_cast<char>(c);
  }
  // A carriage return left in place would join the last digit run, because only a blank, comma or
  // "]" ends one, and ConvertRun would refuse it.
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return line;
}

// The next whitespace-separated token, as a stream's >> would take it, but at most
// kLongestToken characters kept: *cut is set when the token went on. False at the
// end of the file.
bool NextToken(std::FILE *in, std::string &token, bool &cut) {
  token.clear();
  cut = false;
  int c = 0;
  while ((c = getc_unlocked(in)) != EOF && IsStreamSpace(static_cast<char>(c))) {
  }
  if (c == EOF)
    return false;
  // c already holds the token's first character, so it is stored before the next read. Characters
  // past the limit are still consumed, which leaves the next call at a fresh token.
  do {
    if (token.size() < kLongestToken)
      token += static_cast<char>(c);
    else
      cut = true;
  } while ((c = getc_unlocked(in)) != EOF && !IsStreamSpace(static_cast<char>(c)));
  return true;
}

// The names are looked for anywhere in the line, and "nz" counts only together with "ny": a line
// with "nz" alone has dimension 1.
int GridLineDimension(const std::string &line) {
  if (line.find("ny") == std::string::npos)
    return 1;
  return line.find("nz") == std::string::npos ? 2 : 3;
}

std::int32_t ConvertRun(const std::string &dataFile, const std::string &run) {
  if (run.size() > kMaxIntegerRun) {
    throw PsiError(GridLineError(dataFile, QuotedExcerpt(run) + " ma więcej niż " +
                                               std::to_string(kMaxIntegerRun) + " znaków"));
  }
  std::int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(run.data(), run.data() + run.size(), value);
  if (ec == std::errc::result_out_of_range) {
    throw PsiError(GridLineError(dataFile, QuotedExcerpt(run) +
                                               " nie mieści się w zakresie liczb całkowitych"));
  }
  // from_chars stops at the first character it cannot use, so "10.5" yields 10 with ptr at the
  // point; requiring ptr at the run's end refuses it.
  if (ec != std::errc() || ptr != run.data() + run.size())
    throw PsiError(
        GridLineError(dataFile, QuotedExcerpt(run) + " nie jest poprawną liczbą całkowitą"));
  return value;
}

// Digit runs from left to right, each up to a blank, comma, "]" or the line's end;
// a sign before the digits is not part of the run.
std::vector<std::int32_t> GridLineIntegers(const std::string &dataFile, const std::string &line,
                                           std::size_t wanted) {
  std::vector<std::int32_t> values;
  std::size_t pos = 0;
  while (values.size() < wanted) {
    pos = line.find_first_of("0123456789", pos);
    if (pos == std::string::npos)
      break;
    // Without a delimiter find_first_of gives npos, the largest size_t, so min picks the line's
    // end. With four integers wanted, "41,31 -10 5]" gives 41, 31, 10 and 5.
    const std::size_t stop = std::min(line.find_first_of(" ,]", pos), line.size());
    values.push_back(ConvertRun(dataFile, line.substr(pos, stop - pos)));
    pos = stop;
  }
  if (values.size() < wanted) {
    throw PsiError(GridLineError(dataFile, "wiersz sieci podaje " + std::to_string(values.size()) +
                                               " z " + std::to_string(wanted) +
                                               " potrzebnych liczb całkowitych"));
  }
  return values;
}

std::int32_t TruncatedCount(const std::string &parFile, double v) {
  const double t = std::trunc(v);
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // too; casting it would be undefined.
  if (!(t >= -2147483648.0 && t <= 2147483647.0)) {
    throw PsiError(GridFileError(parFile, "liczba punktów " + std::to_string(v) +
                                              " nie mieści się w zakresie liczb całkowitych"));
  }
  return static_cast<std::int32_t>(t);
}

} // namespace

GridParam ParseHeaderGrid(const std::string &dataFile) {
  const std::string line = ReadSecondLine(dataFile);
  const int dim = GridLineDimension(line);
  const auto v = GridLineIntegers(dataFile, line, 2 * static_cast<std::size_t>(dim));
  const auto w = [&](std::size_t i) { return static_cast<double>(v[i]); };
  // For dimension 2, the integers 41, 31, 10, 5 give 41 points on x from -10 to 10 and 31 on y
  // from -5 to 5.
  switch (dim) {
  case 1:
    return GridParam(-w(1), w(1), v[0], 0.0, 0.0, 0, 0.0, 0.0, 0);
  case 2:
    return GridParam(-w(2), w(2), v[0], -w(3), w(3), v[1], 0.0, 0.0, 0);
  default:
    return GridParam(-w(3), w(3), v[0], -w(4), w(4), v[1], -w(5), w(5), v[2]);
  }
}

std::array<double, 7> ReadGridNumbers(const std::string &parFile) {
  const FilePtr in = OpenOrThrow(parFile);
  std::array<double, 7> numbers{};
  std::string token;
  bool cut = false;
  int count = 0;
  for (; count < kGridNumberCount && NextToken(in.get(), token, cut); ++count) {
    const char *b = token.data();
    const char *e = b + token.size();
    const NumberScan scan = ScanNumber(b, e);
    double value = 0.0;
    // A cut token is refused even when its kept characters form a number, and so is one with
    // characters left over after its number.
    if (cut || !scan.Valid || scan.Next != e || !ConvertDouble(b, e, value))
      throw PsiError(GridFileError(parFile, QuotedExcerpt(token) + " nie jest poprawną liczbą"));
    numbers[static_cast<std::size_t>(count)] = value;
  }
  if (count < kGridNumberCount) {
    throw PsiError(GridFileError(parFile, "zawiera " + std::to_string(count) + " z " +
                                              std::to_string(kGridNumberCount) +
                                              " potrzebnych liczb"));
  }
  return numbers;
}

GridParam ReadGridFile(const std::string &parFile) {
  const auto n = ReadGridNumbers(parFile);
  // n[0] must be a valid number but is not used here. The file 0 41 -10 10 31 -5 5 gives 41 points
  // on x from -10 to 10 and 31 on y from -5 to 5.
  GridParam grid(n[2], n[3], TruncatedCount(parFile, n[1]), n[5], n[6],
                 TruncatedCount(parFile, n[4]), 0.0, 0.0, 0);
  try {
    RequireFiniteExtent(grid);
  } catch (const PsiError &e) {
    // GridFileError ends the sentence itself, so the inner message loses its last character; that
    // character is expected to be its full stop.
    throw PsiError(
        GridFileError(parFile, std::string(e.what()).substr(0, std::strlen(e.what()) - 1)));
  }
  return grid;
}

// The slash stays with the folder: data/a.dat gives data/2d-grid.par, while a bare a.dat gives
// just 2d-grid.par.
std::string GridFilePath(const std::string &dataFile) {
  const std::size_t slash = dataFile.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : dataFile.substr(0, slash + 1);
  return folder + "2d-grid.par";
}

std::string BareFileName(const std::string &path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string MissingGridMessage(const std::string &dataFile) {
  // A grid file of that name that is something else is passed over: say so, by name.
  const std::string parFile = GridFilePath(dataFile);
  const std::string kind = NonRegularKind(parFile);
  const std::string passedOver =
      kind.empty() ? "" : " (" + parFile + " nie jest zwykłym plikiem, to " + kind + ")";
  return "Brak parametrow sieci w pliku " + BareFileName(dataFile) + passedOver +
         ". Podaj parametry sieci lub plik z parametrami sieci.";
}

} // namespace psiview
