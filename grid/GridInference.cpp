/*
 * Works out a grid from the coordinates in a data file, or a Polish reason why there is none.
 * Inference reads the head strictly forward: two points settle which coordinate is fast, FirstRow
 * measures the row length and SecondRow confirms it. LastPoint then reads the tail through a
 * stream of its own, and Lattice derives the row count and extents from it. A failure on the way
 * leaves its clause in fault_ or directly in Reason.
 */
#include "grid/GridInference.h"

#include "grid/CoordinateCheck.h"
#include "grid/GridSources.h"

#include "grid/MissingValue.h"
#include "grid/NumberToken.h"
#include "grid/PsiError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace psiview {

namespace {

// Rows longer than this are not looked for.
constexpr std::int64_t kMaxRowLength = 1 << 20;
// A last point that does not lie wholly within this tail is not found, and no grid is inferred.
constexpr std::streamoff kTailBytes = std::streamoff{64} * 1024;

struct Point {
  double X = 0, Y = 0;
  std::int64_t Line = 0; // of the file, header counted
};

bool ToNumber(const std::string &word, double &v) {
  const char *b = word.data();
  const char *e = b + word.size();
  const NumberScan scan = ScanNumber(b, e);
  // The scan must end where the word ends, so a number followed by other characters is refused, as
  // are infinities and NaN.
  return scan.Valid && scan.Next == e && ConvertDouble(b, e, v) && std::isfinite(v);
}

// Whitespace-separated words with the line each starts on.
class WordReader {
public:
  WordReader(std::istream &in, std::int64_t line) : in_(in), line_(line) {}
  bool Next(std::string &word) {
    word.clear();
    int c = 0;
    while ((c = in_.get()) != EOF && IsStreamSpace(static_cast<char>(c)))
      if (c == '\n')
        ++line_;
    if (c == EOF)
      return false;
    wordLine_ = line_;
    word += static_cast<char>(c);
    // Peeking leaves the separator in the stream, so a line feed after the word is counted only by
    // the next call, and Line() still names this word's line until then.
    while ((c = in_.peek()) != EOF && !IsStreamSpace(static_cast<char>(c))) {
      word += static_cast<char>(c);
      in_.get();
    }
    return true;
  }
  std::int64_t WordLine() const { return wordLine_; }
  std::int64_t Line() const { return line_; }

private:
  std::istream &in_;
  std::int64_t line_;
  std::int64_t wordLine_ = 0;
};

// The x and y of the next point, its other numbers skipped unread. False at the end
// of the data, or with *bad set when x or y is no number.
bool ReadPoint(WordReader &in, std::int32_t perPoint, Point &p, bool &bad) {
  std::string word;
  bad = false;
  // Points are counted in words, not lines. Data ending in mid-point gives false with bad unset,
  // just like an end between points, and p may then be partly filled.
  for (std::int32_t c = 0; c < perPoint; ++c) {
    if (!in.Next(word))
      return false;
    if (c == 0)
      p.Line = in.WordLine();
    if ((c == 0 && !ToNumber(word, p.X)) || (c == 1 && !ToNumber(word, p.Y))) {
      bad = true;
      return false;
    }
  }
  return true;
}

// The x and y of the file's last point: the perPoint-th word from the end and the
// one after it.
std::optional<Point> LastPoint(const std::string &path, std::int32_t perPoint) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  const std::streamoff from = std::max<std::streamoff>(0, size - kTailBytes);
  in.seekg(from);
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  if (!in.read(tail.data(), static_cast<std::streamsize>(tail.size())))
    return std::nullopt;
  std::vector<std::string> words;
  std::size_t end = tail.size();
  while (words.size() < static_cast<std::size_t>(perPoint)) {
    while (end > 0 && IsStreamSpace(tail[end - 1]))
      --end;
    std::size_t start = end;
    while (start > 0 && !IsStreamSpace(tail[start - 1]))
      --start;
    if (start == end || (start == 0 && from > 0))
      return std::nullopt; // no word left, or one cut by the tail's start
    words.push_back(tail.substr(start, end - start));
    end = start;
  }
  Point p;
  double skipped = 0;
  for (const std::string &word : words)
    if (!ToNumber(word, skipped) && !IsMissingWord(word))
      return std::nullopt; // text after the data: no last point to go by
  // The words were gathered backwards. With three per point and a file ending in 4 5 0.7 they are
  // 0.7, 5, 4, so x is the last of them and y the one before it. This needs perPoint to be at
  // least 2, which InferGridFrom ensures.
  if (!ToNumber(words[words.size() - 1], p.X) || !ToNumber(words[words.size() - 2], p.Y))
    return std::nullopt;
  return p;
}

bool Near(double a, double b, double tolerance) {
  return std::fabs(a - b) <= tolerance;
}

// The coordinates as the file walks them: Fast steps along a row, Slow from row to row.
struct Walk {
  bool YFirst = false;
  double Fast(const Point &p) const { return YFirst ? p.Y : p.X; }
  double Slow(const Point &p) const { return YFirst ? p.X : p.Y; }
};

std::string LineText(std::int64_t line) {
  return "wiersz " + std::to_string(line) + " pliku";
}

// One attempt at one file: the stream only moves forward, so Run is good for a single call. The
// path is kept by reference and has to outlive the object.
class Inference {
public:
  Inference(const std::string &path, std::int32_t headerLines, std::int32_t perPoint)
      : path_(path), in_(path, std::ios::binary), words_(in_, headerLines + 1),
        perPoint_(perPoint) {
    for (std::int32_t i = 0; i < headerLines && in_; ++i)
      in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }

  InferredGrid Run() {
    InferredGrid out;
    Point first, second;
    if (!Read(first) || !Read(second)) {
      out.Reason = Fault().empty() ? "plik ma mniej niż dwa punkty" : Fault();
      return out;
    }
    const bool xSteps = second.X != first.X, ySteps = second.Y != first.Y;
    // Within a row a program writes the same slow coordinate each time.
    if (xSteps == ySteps) {
      out.Reason = xSteps ? "x i y zmieniają się naraz już między dwoma pierwszymi punktami (" +
                                LineText(second.Line) + "), więc kolumny 1 i 2 nie są siatką"
                          : "dwa pierwsze punkty mają te same x i y";
      return out;
    }
    walk_.YFirst = ySteps;
    out.YFastest = ySteps;
    return Lattice(first, second, out);
  }

private:
  // fault_ is set only for a word that is no number; at the end of the data it stays empty, and
  // the callers rely on that to tell the two apart and word their own reason.
  bool Read(Point &p) {
    bool bad = false;
    if (ReadPoint(words_, perPoint_, p, bad))
      return true;
    if (bad)
      fault_ = "w kolumnach x, y stoi coś innego niż liczba (" + LineText(words_.WordLine()) + ")";
    return false;
  }
  const std::string &Fault() const { return fault_; }

  // The row the head of the file starts: `n` points stepping by d, the slow
  // coordinate kept; `next` is the first point of the following row.
  bool FirstRow(const Point &first, const Point &second, std::int64_t &n, Point &last,
                Point &next) {
    const double d = walk_.Fast(second) - walk_.Fast(first), tol = std::fabs(d) / 2;
    last = second;
    // n is the index of the point about to be read and, on success, the row length: x = 0, 1, 2, 0
    // passes 2 at n = 2 and meets the start again at n = 3.
    for (n = 2;; ++n) {
      Point p;
      if (n > kMaxRowLength) {
        fault_ =
            "pierwszy wiersz siatki ma więcej niż " + std::to_string(kMaxRowLength) + " punktów";
        return false;
      }
      if (!Read(p)) {
        if (fault_.empty())
          fault_ = "plik ma tylko jeden wiersz siatki";
        return false;
      }
      // Must come before the step test, which the jump back to the start would fail.
      if (Near(walk_.Fast(p), walk_.Fast(first), tol)) {
        next = p;
        return true;
      }
      if (!Near(walk_.Fast(p), walk_.Fast(first) + d * static_cast<double>(n), tol) ||
          walk_.Slow(p) != walk_.Slow(first)) {
        fault_ = "nierówne wiersze od wiersza " + std::to_string(p.Line) +
                 " pliku: krok współrzędnej zmienia się w pierwszym wierszu siatki";
        return false;
      }
      last = p;
    }
  }

  // The second row repeats the first: n points at the same places, then a start again.
  bool SecondRow(const Point &first, double d, std::int64_t n, const Point &start) {
    const double tol = std::fabs(d) / 2;
    // Point 0 of this row is start, already read by FirstRow. For n = 3, points 1 and 2 belong at
    // d and 2d from the first, and i = 3 wraps to 0: it opens the third row, so its slow
    // coordinate is not compared with this row's.
    for (std::int64_t i = 1; i <= n; ++i) {
      Point p;
      if (!Read(p)) {
        if (!fault_.empty())
          return false;
        if (i == n)
          return true; // the file holds two rows exactly
        fault_ = "nierówne wiersze od wiersza " + std::to_string(words_.Line()) +
                 " pliku: drugi wiersz siatki jest krótszy od pierwszego";
        return false;
      }
      const bool place =
          Near(walk_.Fast(p), walk_.Fast(first) + d * static_cast<double>(i % n), tol);
      const bool row = i == n || walk_.Slow(p) == walk_.Slow(start);
      if (!place || !row) {
        fault_ = "nierówne wiersze od wiersza " + std::to_string(p.Line) +
                 " pliku: drugi wiersz siatki nie powtarza pierwszego (" + PointCount(n) + ")";
        return false;
      }
    }
    return true;
  }

  InferredGrid Lattice(const Point &first, const Point &second, InferredGrid &out) {
    std::int64_t n = 0;
    Point last, next;
    if (!FirstRow(first, second, n, last, next) ||
        !SecondRow(first, walk_.Fast(second) - walk_.Fast(first), n, next)) {
      out.Reason = fault_;
      return out;
    }
    const double d = walk_.Fast(second) - walk_.Fast(first);
    const double ds = walk_.Slow(next) - walk_.Slow(first);
    const std::optional<Point> end = LastPoint(path_, perPoint_);
    // The last point must end a row, so its fast coordinate has to match that of the first row's
    // last point. A zero ds would leave nothing to divide by below.
    if (ds == 0 || !end || !Near(walk_.Fast(*end), walk_.Fast(last), std::fabs(d) / 2)) {
      out.Reason =
          "ostatni punkt pliku nie kończy wiersza siatki (plik urwany albo wiersze nierówne)";
      return out;
    }
    // The index of the last row, counted from 0. Slow values of 0 in the first row, 0.5 in the
    // second and 2 at the end give 4, hence five rows. Descending rows work too, as both
    // differences are then negative.
    const double rows = (walk_.Slow(*end) - walk_.Slow(first)) / ds;
    // The negated range also refuses NaN, and its upper bound keeps the + 1 below within 32 bits.
    // A quarter row of slack takes 3.9 as 4 and refuses 3.5.
    if (!(rows >= 1 && rows < std::numeric_limits<std::int32_t>::max() - 1) ||
        !Near(rows, std::round(rows), 0.25)) {
      out.Reason = "ostatni punkt pliku nie leży w żadnym wierszu siatki";
      return out;
    }
    const auto along = static_cast<std::int32_t>(n);
    const auto across = static_cast<std::int32_t>(std::round(rows)) + 1;
    try {
      // The fast extent comes from the first row's ends, the slow one from the file's first and
      // last points. The empty z range makes the grid two-dimensional.
      if (walk_.YFirst)
        out.Grid = GridParam(first.X, end->X, across, first.Y, last.Y, along, 0, 0, 0);
      else
        out.Grid = GridParam(first.X, last.X, along, first.Y, end->Y, across, 0, 0, 0);
      RequireFiniteExtent(*out.Grid);
    } catch (const PsiError &e) {
      // The extent check throws after Grid has been assigned, so it is taken back: a Reason goes
      // with an unset Grid.
      out.Grid.reset();
      out.Reason = e.what();
    }
    return out;
  }

  const std::string &path_;
  std::ifstream in_;
  WordReader words_;
  std::int32_t perPoint_;
  Walk walk_;
  std::string fault_;
};

} // namespace

InferredGrid InferGridFrom(const std::string &path, std::int32_t headerLines,
                           std::int32_t columnsPerPoint) {
  if (columnsPerPoint < 3) {
    InferredGrid out;
    out.Reason = columnsPerPoint == 0
                     ? "plik nie ma wierszy z liczbami"
                     : "plik ma " + std::to_string(columnsPerPoint) +
                           (columnsPerPoint == 1 ? " kolumnę" : " kolumny") +
                           ", a do odczytania siatki trzeba trzech (x, y i wartości)";
    return out;
  }
  return Inference(path, headerLines, columnsPerPoint).Run();
}

namespace {

std::string Number(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
  return std::string(buf, r.ptr);
}

} // namespace

std::string InferredGridNote(const std::string &dataFile, const InferredGrid &inferred) {
  if (!inferred.Grid)
    return {};
  const GridParam &g = *inferred.Grid;
  std::string text = "Siatkę pliku " + BareFileName(dataFile) +
                     " odczytano z jego kolumn x, y: nx = " + std::to_string(g.nx) + ", x od " +
                     Number(g.xmin) + " do " + Number(g.xmax) + ", ny = " + std::to_string(g.ny) +
                     ", y od " + Number(g.ymin) + " do " + Number(g.ymax) + ".";
  if (inferred.YFastest)
    text += " Najszybciej zmienia się w nim y, więc plik czytany jest w tej kolejności.";
  return text;
}

std::string NoInferenceSentence(const InferredGrid &inferred) {
  // Reason is empty after a success, which gives no sentence at all.
  return inferred.Reason.empty()
             ? std::string()
             : "Z kolumn x, y nie da się jej odczytać: " + inferred.Reason + ".";
}

std::optional<GridParam> InferGrid(const std::string &path, std::int32_t headerLines,
                                   std::int32_t columnsPerPoint) {
  InferredGrid inferred = InferGridFrom(path, headerLines, columnsPerPoint);
  // A GridParam alone does not tell the caller that y runs fastest, so such a grid is withheld.
  if (inferred.YFastest)
    return std::nullopt;
  return inferred.Grid;
}

} // namespace psiview
