/*
 * Turns a header's directive lines into a grid. Each line is split into words; the first FIELDS
 * line names the axes and the SET lines fill a map, from which AxisOf takes four keys per axis. A
 * missing or malformed piece gives nullopt, not a partial grid. GridsAgree stands apart and
 * compares two finished grids.
 */
#include "grid/PlumedGrid.h"

#include "grid/NumberToken.h"

#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

namespace psiview {

namespace {

std::vector<std::string> Words(const std::string &line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;)
    words.push_back(w);
  return words;
}

std::optional<double> Decimal(const std::string &text) {
  const char *b = text.data();
  const char *e = b + text.size();
  const NumberScan scan = ScanNumber(b, e);
  double v = 0;
  // The number must span the whole text: for "1.5x" the scan stops at the x, so Next differs from
  // e.
  if (!scan.Valid || scan.Next != e || !ConvertDouble(b, e, v) || !std::isfinite(v))
    return std::nullopt;
  return v;
}

struct Axis {
  double Min = 0, Max = 0;
  std::int32_t Points = 0;
  bool Periodic = false;
};

std::optional<Axis> AxisOf(const std::map<std::string, std::string> &set, const std::string &name) {
  const auto find = [&](const std::string &key) -> const std::string * {
    const auto it = set.find(key + name);
    return it == set.end() ? nullptr : &it->second;
  };
  const std::string *min = find("min_"), *max = find("max_"), *nbins = find("nbins_"),
                    *periodic = find("periodic_");
  if (min == nullptr || max == nullptr || nbins == nullptr || periodic == nullptr)
    return std::nullopt;
  Axis axis;
  const auto lo = PlumedNumber(*min), hi = PlumedNumber(*max);
  // from_chars stops at the first character that is no digit, so the ptr test refuses a count such
  // as "100.0".
  const auto [ptr, ec] = std::from_chars(nbins->data(), nbins->data() + nbins->size(), axis.Points);
  if (!lo || !hi || ec != std::errc() || ptr != nbins->data() + nbins->size() || axis.Points < 2 ||
      (*periodic != "true" && *periodic != "false"))
    return std::nullopt;
  axis.Min = *lo;
  axis.Max = *hi;
  axis.Periodic = *periodic == "true";
  // For example min 0, max 10 and 5 points have spacing 2, so Max becomes 0 + 10 * 4 / 5 = 8.
  if (axis.Periodic) // the last point written is one spacing before max
    axis.Max = axis.Min + (axis.Max - axis.Min) * (axis.Points - 1) / axis.Points;
  // A max below min is accepted. Finite bounds can still overflow in the periodic subtraction
  // above, hence the second finiteness test.
  if (!(axis.Max != axis.Min) || !std::isfinite(axis.Max))
    return std::nullopt;
  return axis;
}

} // namespace

std::optional<double> PlumedNumber(const std::string &text) {
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "pi") != 0)
    return Decimal(text);
  std::string factor = text.substr(0, text.size() - 2);
  if (!factor.empty() && factor.back() == '*')
    factor.pop_back();
  double k = 1;
  // "pi", "+pi" and "-pi" leave no digits for Decimal to read, so their factor of 1 or -1 is set
  // here.
  if (factor == "-")
    k = -1;
  else if (!factor.empty() && factor != "+") {
    const auto v = Decimal(factor);
    if (!v)
      return std::nullopt;
    k = *v;
  }
  return k * std::numbers::pi;
}

std::optional<GridParam> PlumedHeaderGrid(const std::vector<std::string> &directiveLines) {
  std::vector<std::string> fields;
  std::map<std::string, std::string> set;
  for (const std::string &line : directiveLines) {
    const std::vector<std::string> w = Words(line);
    // The first FIELDS line wins, and emplace likewise keeps the first value of a repeated SET
    // key.
    if (w.size() >= 3 && w[0] == "#!" && w[1] == "FIELDS" && fields.empty())
      fields.assign(w.begin() + 2, w.end());
    else if (w.size() == 4 && w[0] == "#!" && w[1] == "SET")
      set.emplace(w[2], w[3]);
  }
  if (fields.size() < 3)
    return std::nullopt;
  const std::optional<Axis> x = AxisOf(set, fields[0]), y = AxisOf(set, fields[1]);
  if (!x || !y)
    return std::nullopt;
  GridParam grid(x->Min, x->Max, x->Points, y->Min, y->Max, y->Points, 0, 0, 0);
  return grid;
}

bool GridsAgree(const GridParam &a, const GridParam &b) {
  if (a.nx != b.nx || a.ny != b.ny)
    return false;
  // The tolerance comes from the spacing of a alone; fabs keeps it positive for an axis running
  // from high to low.
  const double tx = std::fabs(a.GetDx()) / 2, ty = std::fabs(a.GetDy()) / 2;
  return std::fabs(a.xmin - b.xmin) <= tx && std::fabs(a.xmax - b.xmax) <= tx &&
         std::fabs(a.ymin - b.ymin) <= ty && std::fabs(a.ymax - b.ymax) <= ty;
}

} // namespace psiview
