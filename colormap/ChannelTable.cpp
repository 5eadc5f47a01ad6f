#include "colormap/ChannelTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace psiview {

namespace {

constexpr int kFitPoints = 4;
// Where each piece is checked against the exact map: spread between the fitting
// points, near the extremes of the cubic's error curve.
constexpr std::array<double, 5> kCheckPoints = {0.07, 0.14, 0.5, 0.86, 0.93};
// The measured error is multiplied by this and raised by the floor, which covers
// the rounding of the exact map and of the cubic's evaluation.
constexpr double kBoundFactor = 8.0;
constexpr double kBoundFloor = 1e-8;

double Channel(const ChannelReals &r, int c) {
  return c == 0 ? r.R : (c == 1 ? r.G : r.B);
}

// A channel that is one and the same double at every point (a saturated or absent
// primary) is that constant; otherwise the measured error, enlarged.
double ChannelBound(const double *k, const std::array<ChannelReals, kFitPoints> &fitted,
                    const std::array<ChannelReals, kCheckPoints.size()> &checked, int c) {
  const double first = Channel(fitted[0], c);
  bool constant = true;
  for (const ChannelReals &r : fitted)
    constant = constant && Channel(r, c) == first;
  for (const ChannelReals &r : checked)
    constant = constant && Channel(r, c) == first;
  if (constant)
    return 0.0;
  double worst = 0.0;
  for (std::size_t i = 0; i < kCheckPoints.size(); ++i) {
    const double u = kCheckPoints[i];
    const double q = ((k[3] * u + k[2]) * u + k[1]) * u + k[0];
    const double err = std::fabs(Channel(checked[i], c) - q);
    // A NaN or infinite real has no bound: the piece then never answers for it.
    if (!std::isfinite(err))
      return std::numeric_limits<double>::infinity();
    worst = std::max(worst, err);
  }
  return kBoundFactor * worst + kBoundFloor;
}

} // namespace

ChannelTable::ChannelTable(const ExactReals &exact, double lo, double hi, int buckets,
                           const std::vector<double> &cuts)
    : lo_(lo), hi_(hi), bucketScale_(buckets / (hi - lo)) {
  std::vector<double> sorted(cuts);
  std::sort(sorted.begin(), sorted.end());
  const double width = (hi - lo) / buckets;
  for (int i = 0; i < buckets; ++i) {
    const double start = lo + width * i;
    const double end = i + 1 == buckets ? hi : lo + width * (i + 1);
    bucketFirst_.push_back(static_cast<std::uint32_t>(pieces_.size()));
    double from = start;
    for (double cut : sorted)
      if (cut > from && cut < end) {
        pieces_.push_back(Fit(exact, from, cut));
        from = cut;
      }
    pieces_.push_back(Fit(exact, from, end));
  }
}

ChannelTable::Piece ChannelTable::Fit(const ExactReals &exact, double start, double end) {
  Piece p;
  p.Start = start;
  p.Scale = 1.0 / (end - start);
  // Interpolate at u = 0, 1/3, 2/3, 1, then turn the Lagrange form into powers of u.
  std::array<ChannelReals, kFitPoints> y;
  for (int k = 0; k < kFitPoints; ++k)
    y[k] = exact(k + 1 == kFitPoints ? end : start + (end - start) * k / (kFitPoints - 1));
  for (int c = 0; c < 3; ++c) {
    const double y0 = Channel(y[0], c), y1 = Channel(y[1], c), y2 = Channel(y[2], c),
                 y3 = Channel(y[3], c);
    p.C[c][0] = y0;
    p.C[c][1] = (-11 * y0 + 18 * y1 - 9 * y2 + 2 * y3) / 2;
    p.C[c][2] = (18 * y0 - 45 * y1 + 36 * y2 - 9 * y3) / 2;
    p.C[c][3] = (-9 * y0 + 27 * y1 - 27 * y2 + 9 * y3) / 2;
  }
  std::array<ChannelReals, kCheckPoints.size()> e;
  for (std::size_t k = 0; k < kCheckPoints.size(); ++k)
    e[k] = exact(start + (end - start) * kCheckPoints[k]);
  for (int c = 0; c < 3; ++c) {
    p.Bound[c] = ChannelBound(p.C[c], y, e, c);
    if (p.Bound[c] == 0.0) // a constant: exactly that double everywhere
      p.C[c][1] = p.C[c][2] = p.C[c][3] = 0.0;
    bool finite = true;
    for (double k : p.C[c])
      finite = finite && std::isfinite(k);
    if (!finite) { // keeps the cubic finite, so that the bound decides
      p.C[c][0] = p.C[c][1] = p.C[c][2] = p.C[c][3] = 0.0;
      p.Bound[c] = std::numeric_limits<double>::infinity();
    }
  }
  return p;
}

double ChannelTable::LargestBound() const {
  double worst = 0.0;
  for (const Piece &p : pieces_)
    for (double b : p.Bound)
      worst = std::max(worst, b);
  return worst;
}

} // namespace psiview
