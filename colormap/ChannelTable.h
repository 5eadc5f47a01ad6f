#pragma once
// A piecewise cubic stand-in for a colour map's three channel reals (255 x channel,
// before clamping and truncation) over [lo, hi], each piece with an error bound
// measured when the table is made. Bytes() answers only where that bound cannot
// change a byte; elsewhere the caller computes the colour exactly, so the colours
// always equal the exact map's.
#include "colormap/Spectral.h"
#include "grid/GridCell.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace psiview {

class ChannelTable {
public:
  using ExactReals = std::function<ChannelReals(double)>;

  // `buckets` pieces of equal width, each cut again at every point of `cuts` inside
  // it; `exact` must be smooth between the cuts. A piece where `exact` is not finite
  // never answers.
  ChannelTable(const ExactReals &exact, double lo, double hi, int buckets,
               const std::vector<double> &cuts);

  // The bytes of x when the table is sure of all three; false otherwise (also for x
  // outside [lo, hi] and NaN).
  bool Bytes(double x, ColorRGB &out) const {
    if (!(x >= lo_ && x <= hi_))
      return false;
    auto bucket = static_cast<std::int64_t>((x - lo_) * bucketScale_);
    if (bucket >= static_cast<std::int64_t>(bucketFirst_.size()))
      bucket = static_cast<std::int64_t>(bucketFirst_.size()) - 1;
    std::size_t j = bucketFirst_[bucket];
    while (j + 1 < pieces_.size() && x >= pieces_[j + 1].Start)
      ++j;
    while (j > 0 && x < pieces_[j].Start)
      --j;
    const Piece &p = pieces_[j];
    const double u = (x - p.Start) * p.Scale;
    int lo[3], hi[3];
    for (int c = 0; c < 3; ++c) {
      const double *k = p.C[c];
      const double q = ((k[3] * u + k[2]) * u + k[1]) * u + k[0];
      lo[c] = ByteOf(q - p.Bound[c]);
      hi[c] = ByteOf(q + p.Bound[c]);
    }
    // ChannelByte is monotone: if both ends of the interval the exact real lies in
    // give one byte, that byte is the exact one.
    if ((lo[0] != hi[0]) | (lo[1] != hi[1]) | (lo[2] != hi[2]))
      return false;
    out = {static_cast<std::uint8_t>(lo[0]), static_cast<std::uint8_t>(lo[1]),
           static_cast<std::uint8_t>(lo[2])};
    return true;
  }

  // The largest error bound of any piece, in byte units (for tests and the bench).
  double LargestBound() const;

private:
  struct Piece {
    double Start = 0, Scale = 0; // u = (x - Start) Scale runs over 0..1
    double C[3][4] = {};         // per channel c0 + c1 u + c2 u^2 + c3 u^3, finite
    double Bound[3] = {};        // per channel |exact - cubic| for every x in the piece
  };

  // The byte a finite real truncates to, as ChannelByte does.
  static int ByteOf(double v) { return static_cast<int>(std::min(std::max(v, 0.0), 255.0)); }

  static Piece Fit(const ExactReals &exact, double start, double end);

  std::vector<Piece> pieces_;
  std::vector<std::uint32_t> bucketFirst_; // first piece starting in or before each bucket
  double lo_, hi_, bucketScale_;
};

} // namespace psiview
