/*
 * Judges whether the x and y read from a data file fit the grid, and words the first misfit in
 * Polish for the user. CheckCoordinates first makes sure that a judgement is possible, then
 * OrderFault looks at the order of the points, and PlaceFault, run only when the order gave no
 * fault, at their positions. Readings may be partly missing; a missing one is passed over rather
 * than counted as a misfit.
 */
#include "grid/CoordinateCheck.h"

#include "grid/FileLines.h"
#include "grid/GridSources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace psiview {

namespace {

// Six significant digits with a full stop, whatever the locale.
std::string Number(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
  return std::string(buf, r.ptr);
}

// Looks readings up by point index instead of by place in the sample. It keeps only a reference,
// so the sample must outlive it.
class SampleView {
public:
  explicit SampleView(const CoordinateSample &s) : s_(s) {}
  // The reading of point k when it was sampled and both its coordinates hold numbers.
  const CoordinateSample::Reading *At(std::int64_t k) const {
    const auto &points = s_.Points();
    // Points is sorted and Readings runs parallel to it, so the place found by binary search
    // serves for both.
    const auto it = std::lower_bound(points.begin(), points.end(), k);
    if (it == points.end() || *it != k)
      return nullptr;
    const auto &r = s_.Readings[static_cast<std::size_t>(it - points.begin())];
    return std::isnan(r.X) || std::isnan(r.Y) ? nullptr : &r;
  }

private:
  const CoordinateSample &s_;
};

struct Tolerance {
  double X, Y;
};

// The order of the points: y changing first, or x starting over after other than nx
// points. The first 2 nx + 2 points are sampled whole.
std::optional<std::string> OrderFault(const SampleView &view, std::int32_t nx, Tolerance tol) {
  const auto *first = view.At(0);
  const auto *second = view.At(1);
  if (first == nullptr || second == nullptr)
    return std::nullopt;
  // Told apart first, since a y-fastest file would otherwise be reported below as x repeating
  // after one point.
  if (std::fabs(second->X - first->X) <= tol.X && std::fabs(second->Y - first->Y) > tol.Y)
    return "najszybciej zmienia się w nim y, nie x (dwa pierwsze punkty mają to samo x = " +
           Number(first->X) + ", a y = " + Number(first->Y) + " i " + Number(second->Y) +
           "), więc wykres jest obrócony";
  std::int64_t seen = 0;
  for (std::int64_t k = 1; k <= 2 * std::int64_t{nx} + 1; ++k) {
    const auto *r = view.At(k);
    if (r == nullptr)
      continue;
    ++seen;
    // The first return of x to its start gives the row length the file really has. With nx = 5, a
    // return at k = 5 is right, while one at k = 4 means rows of four points.
    if (std::fabs(r->X - first->X) <= tol.X) {
      if (k == nx)
        return std::nullopt;
      return "x powtarza się co " + PointCount(k) + ", a siatka ma nx = " + std::to_string(nx);
    }
  }
  // Without a return, a verdict needs at least nx readings after the first point; a file that
  // broke off earlier is not blamed.
  if (seen >= nx)
    return "x nie wraca do wartości początkowej " + Number(first->X) + " po " + std::to_string(nx) +
           (nx == 1 ? " punkcie" : " punktach") + ", choć siatka ma nx = " + std::to_string(nx);
  return std::nullopt;
}

std::string AxisFault(const std::string &dataFile, std::int64_t offset, const char *axis,
                      double got, double want, double from, double to, std::int32_t count) {
  return std::string("w wierszu ") + std::to_string(LineAtOffset(dataFile, offset)) + " pliku " +
         axis + " = " + Number(got) + ", a według siatki (" + axis + " od " + Number(from) +
         " do " + Number(to) + ", n" + axis + " = " + std::to_string(count) + ") powinno być " +
         Number(want);
}

// The first sampled point whose x or y lies more than half a spacing off the grid.
std::optional<std::string> PlaceFault(const CoordinateSample &sample, const GridParam &grid,
                                      const std::string &dataFile, Tolerance tol) {
  const std::int32_t nx = sample.Nx();
  for (std::size_t i = 0; i < sample.Points().size(); ++i) {
    const auto &r = sample.Readings[i];
    if (std::isnan(r.X) || std::isnan(r.Y))
      continue;
    const std::int64_t k = sample.Points()[i];
    // Column and row follow from the index with x fastest: for nx = 5, point 13 is column 3 of row
    // 2, both counted from 0.
    const std::int64_t column = k % nx, row = k / nx;
    const double x = grid.xmin + grid.GetDx() * static_cast<double>(column);
    const double y = grid.ymin + grid.GetDy() * static_cast<double>(row);
    if (std::fabs(r.X - x) > tol.X)
      return AxisFault(dataFile, r.Offset, "x", r.X, x, grid.xmin, grid.xmax, grid.nx);
    if (std::fabs(r.Y - y) > tol.Y)
      return AxisFault(dataFile, r.Offset, "y", r.Y, y, grid.ymin, grid.ymax, grid.ny);
  }
  return std::nullopt;
}

// Points looked at to tell coordinates from values, and how far a step may stray
// from the first one (numbers written with few digits).
constexpr std::int64_t kLatticeProbe = 16;
constexpr double kStepSlack = 0.1;

} // namespace

std::string YFastestNote(const std::string &dataFile) {
  return "W pliku " + BareFileName(dataFile) +
         " najszybciej zmienia się y, nie x: wczytano go w tej kolejności.";
}

std::string YFastestQuestion(const std::string &dataFile) {
  return "W pliku " + BareFileName(dataFile) +
         " najszybciej zmienia się y, nie x, więc wykres jest obrócony. Czy wczytać go w tej "
         "kolejności?";
}

std::string PointCount(std::int64_t n) {
  const std::int64_t tens = n % 100, ones = n % 10;
  // Polish plural: a last digit of 2 to 4 takes "punkty", except in 12 to 14. So 22 gives
  // "punkty", 112 gives "punktów" because its last two digits are 12, and 21 gives "punktów" since
  // only 1 itself is singular.
  const char *word = n == 1                                                 ? "punkt"
                     : (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) ? "punkty"
                                                                            : "punktów";
  return std::to_string(n) + " " + word;
}

bool ColumnsStepLikeLattice(const CoordinateSample &sample) {
  const SampleView view(sample);
  const auto *first = view.At(0);
  const auto *second = view.At(1);
  if (first == nullptr || second == nullptr)
    return false;
  const bool xSteps = second->X != first->X, ySteps = second->Y != first->Y;
  if (xSteps == ySteps)
    return false; // both change (values), or neither
  const auto fast = [&](const CoordinateSample::Reading *r) { return xSteps ? r->X : r->Y; };
  const auto slow = [&](const CoordinateSample::Reading *r) { return xSteps ? r->Y : r->X; };
  const double d = fast(second) - fast(first);
  const auto *previous = second;
  for (std::int64_t k = 2; k < kLatticeProbe; ++k) {
    const auto *r = view.At(k);
    // A gap ends the probe without a verdict against the file: the steps seen so far were even.
    if (r == nullptr)
      break;
    // Tested before the step, since starting over breaks it. In x = 0, 1, 2, 0 the fourth value is
    // within half a step of the first, and the answer then hangs on whether the other coordinate
    // has moved.
    if (std::fabs(fast(r) - fast(first)) <= std::fabs(d) / 2)
      return slow(r) != slow(first); // the next row starts
    if (slow(r) != slow(first) ||
        std::fabs(fast(r) - fast(previous) - d) > kStepSlack * std::fabs(d))
      return false;
    previous = r;
  }
  return true;
}

bool WalksYFirst(const CoordinateSample &sample, const GridParam &grid) {
  const SampleView view(sample);
  const auto *first = view.At(0);
  const auto *second = view.At(1);
  const double tx = std::fabs(grid.GetDx()) / 2, ty = std::fabs(grid.GetDy()) / 2;
  return first != nullptr && second != nullptr && ColumnsStepLikeLattice(sample) &&
         std::fabs(second->X - first->X) <= tx && std::fabs(second->Y - first->Y) > ty;
}

std::string CheckCoordinates(const CoordinateSample &sample, const GridParam &grid,
                             const std::string &dataFile) {
  const Tolerance tol{std::fabs(grid.GetDx()) / 2, std::fabs(grid.GetDy()) / 2};
  // The negated comparisons also turn away a NaN spacing. The sample must have been made for this
  // very nx and ny, as PlaceFault derives columns and rows from its indices.
  if (sample.Points().empty() || sample.Nx() != grid.nx || sample.Ny() != grid.ny || !(tol.X > 0) ||
      !(tol.Y > 0) || !ColumnsStepLikeLattice(sample))
    return {};
  // The order goes first because a wrong order displaces many points, and PlaceFault would name
  // just one of them and not the cause.
  std::optional<std::string> fault = OrderFault(SampleView(sample), sample.Nx(), tol);
  if (!fault)
    fault = PlaceFault(sample, grid, dataFile, tol);
  if (!fault)
    return {};
  return "Współrzędne x, y w pliku " + BareFileName(dataFile) +
         " nie zgadzają się z siatką: " + *fault + ". Wykres pokazano według siatki.";
}

} // namespace psiview
