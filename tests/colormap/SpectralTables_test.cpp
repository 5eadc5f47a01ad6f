#include "colormap/ChannelTable.h"
#include "colormap/ColorCells.h"
#include "colormap/Palettes.h"
#include "colormap/SpectralTables.h"
#include "grid/UsableCpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <random>
#include <thread>
#include <vector>

using namespace psiview;

namespace {

struct Range {
  double Lower, Upper;
};

// Ordinary heights, |Psi|^2 heights, tiny and offset ranges, a reversed one, and one
// so wide that neighbouring floats are far apart in temperature.
const std::vector<Range> kRanges = {{-6.0, 6.0},    {0.0, 36.0}, {-1e-3, 2e-3},
                                    {1e6, 1e6 + 3}, {5.0, -5.0}, {-3e30, 1e31}};

struct Mismatches {
  std::int64_t Count = 0, FromTable = 0;
  double FirstValue = 0, FirstUpper = 0, FirstLower = 0;
};

// n random values per range, a tenth of them beyond the range's ends, half of them
// rounded to single precision as cell heights are, spread over the machine's cores.
template <class Check> Mismatches CompareRandom(std::int64_t n, Check check) {
  const unsigned threads = std::min(16u, UsableCpus());
  std::vector<Mismatches> found(threads);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      std::mt19937_64 random(1234 + t);
      Mismatches &m = found[t];
      for (const Range &r : kRanges) {
        const double span = r.Upper - r.Lower;
        std::uniform_real_distribution<double> spread(r.Lower - 0.05 * span, r.Upper + 0.05 * span);
        for (std::int64_t i = t; i < n / std::int64_t(kRanges.size()); i += threads) {
          double v = spread(random);
          if (i % 2)
            v = static_cast<float>(v);
          bool fromTable = false;
          if (!check(v, r.Upper, r.Lower, fromTable)) {
            if (m.Count++ == 0)
              m = {1, m.FromTable, v, r.Upper, r.Lower};
          }
          m.FromTable += fromTable;
        }
      }
    });
  for (std::thread &w : workers)
    w.join();
  Mismatches all;
  for (const Mismatches &m : found) {
    if (all.Count == 0 && m.Count > 0)
      all = {0, all.FromTable, m.FirstValue, m.FirstUpper, m.FirstLower};
    all.Count += m.Count;
    all.FromTable += m.FromTable;
  }
  return all;
}

constexpr std::int64_t kRandomValues = 10'000'000;

// Whether the table answers for v on its own (the palette's own scaling is near enough).
bool FromTable(const ChannelTable &table, double v, double lo, double span, double upper,
               double lower) {
  ColorRGB c;
  return upper != lower && table.Bytes((v - lower) * span / (upper - lower) + lo, c);
}

TEST(SpectralTables, TemperatureEqualsTheExactPaletteOnTenMillionRandomValues) {
  const PlanckLeadTable leads = MakePlanckLeads();
  const ChannelTable &table = TemperatureChannelTable();
  const Mismatches m = CompareRandom(kRandomValues, [&](double v, double u, double l, bool &hit) {
    hit = FromTable(table, v, 1000.0, 10000.0, u, l);
    return SpectralPalette(4, u, l)(v) == PaletteTemperatureWithLeads(v, u, l, leads);
  });
  EXPECT_EQ(m.Count, 0) << "first at " << m.FirstValue << " in " << m.FirstLower << ".."
                        << m.FirstUpper;
  // The table must carry nearly all of the work, or it is no faster than the formula.
  EXPECT_GT(m.FromTable, kRandomValues * 85 / 100);
}

TEST(SpectralTables, WavelengthEqualsTheExactPaletteOnTenMillionRandomValues) {
  const ChannelTable &table = WavelengthChannelTable();
  const Mismatches m = CompareRandom(kRandomValues, [&](double v, double u, double l, bool &hit) {
    hit = FromTable(table, v, 380.0, 400.0, u, l);
    return SpectralPalette(3, u, l)(v) == PaletteWavelength(v, u, l);
  });
  EXPECT_EQ(m.Count, 0) << "first at " << m.FirstValue << " in " << m.FirstLower << ".."
                        << m.FirstUpper;
  EXPECT_GT(m.FromTable, kRandomValues * 85 / 100);
}

TEST(SpectralTables, EndsAndEdgesOfTheScalesAreExact) {
  const PlanckLeadTable leads = MakePlanckLeads();
  std::vector<double> values = {0.0, 1.0, 0.5, -0.0, 1e-300, 1.0 - 1e-16};
  // The wavelength band edges and intensity knees, and doubles next to them.
  for (double nm : {420.0, 440.0, 490.0, 510.0, 580.0, 645.0, 700.0, 780.0, 380.0})
    for (double x = (nm - 380.0) / 400.0, k = 0; k < 5; ++k, x = std::nextafter(x, 2.0))
      values.push_back(x);
  for (double v : values) {
    for (double probe : {v, std::nextafter(v, -1.0)}) {
      EXPECT_EQ(SpectralPalette(3, 1.0, 0.0)(probe), PaletteWavelength(probe, 1.0, 0.0)) << probe;
      EXPECT_EQ(SpectralPalette(4, 1.0, 0.0)(probe),
                PaletteTemperatureWithLeads(probe, 1.0, 0.0, leads))
          << probe;
    }
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(SpectralPalette(4, 1.0, 0.0)(nan), (ColorRGB{0, 0, 0}));
  EXPECT_EQ(SpectralPalette(3, 1.0, 0.0)(nan), (ColorRGB{0, 0, 0}));
  EXPECT_EQ(SpectralPalette(4, 3.0, 3.0)(2.0), (ColorRGB{0, 0, 0}));
  EXPECT_EQ(SpectralPalette(4, 1.0, 0.0)(-1e6), PaletteTemperatureWithLeads(-1e6, 1.0, 0.0, leads));
  // Ranges too wide or too narrow for the table still give the palette's colours.
  for (const Range &r : std::vector<Range>{{-1e300, 1e300}, {0.0, 1e-300}, {-1e308, 1.7e308}})
    for (double v : {r.Lower, r.Upper, r.Lower / 2 + r.Upper / 2}) {
      EXPECT_EQ(SpectralPalette(4, r.Upper, r.Lower)(v),
                PaletteTemperatureWithLeads(v, r.Upper, r.Lower, leads))
          << v;
      EXPECT_EQ(SpectralPalette(3, r.Upper, r.Lower)(v), PaletteWavelength(v, r.Upper, r.Lower))
          << v;
    }
}

// The grid of the colouring benchmark, smaller: a damped wave with a ripple.
CellArray WaveCells(std::int32_t side) {
  CellArray c = CellArray::Allocate(side, side);
  const double mid = (side - 1) / 2.0, scale = 100.0 * (side - 1) / 2000.0;
  for (std::int32_t ix = 0; ix < side; ++ix)
    for (std::int32_t iy = 0; iy < side; ++iy) {
      const double x = (ix - mid) / scale, y = (iy - mid) / scale;
      c[ix][iy].Value =
          static_cast<float>(std::exp(-(x * x + y * y) / 50.0) * std::cos(3 * x + 2 * y));
    }
  return c;
}

TEST(SpectralTables, ColorCellsGivesThePlainLoopsBytesOnTheWaveGrid) {
  for (std::int16_t kind : {3, 4})
    for (bool psi2 : {false, true}) {
      ColorParams p;
      p.Window = {0, 300, 0, 300};
      p.ShowPsi2 = psi2;
      p.ScaleFactor = 6.0;
      p.ZMin = psi2 ? 0.0 : -6.0;
      p.ZMax = 6.0;
      p.PaletteKind = kind;
      CellArray fast = WaveCells(301), plain = WaveCells(301);
      ColorCells(fast, p);
      ColorCellsPlain(plain, p);
      std::int64_t differ = 0;
      for (std::size_t i = 0; i < fast.Size(); ++i)
        differ += !(fast.Data()[i].Color == plain.Data()[i].Color);
      EXPECT_EQ(differ, 0) << "palette " << kind << (psi2 ? " |Psi|^2" : " Psi");
    }
}

// A table of a line crossing whole bytes, with a kink cut at 3.3.
ChannelReals Ramp(double x) {
  return {x, 100.0 * std::fabs(x - 3.3), 255.0 * x};
}

TEST(ChannelTable, AnswersOnlyWhereTheByteIsCertain) {
  const ChannelTable table(Ramp, 0.0, 10.0, 7, {3.3});
  ColorRGB c;
  ASSERT_TRUE(table.Bytes(2.123, c));
  EXPECT_EQ(c, (ColorRGB{2, 117, 255}));
  // On a whole byte the real may round either way: the table leaves it to the caller.
  EXPECT_FALSE(table.Bytes(3.0, c));
  EXPECT_FALSE(table.Bytes(-0.1, c));
  EXPECT_FALSE(table.Bytes(10.1, c));
  EXPECT_FALSE(table.Bytes(std::numeric_limits<double>::quiet_NaN(), c));
  int answered = 0;
  for (int i = 0; i <= 100000; ++i) {
    const double x = 10.0 * i / 100000;
    if (!table.Bytes(x, c))
      continue;
    ++answered;
    const ChannelReals r = Ramp(x);
    const ColorRGB exact{static_cast<std::uint8_t>(std::min(255.0, r.R)),
                         static_cast<std::uint8_t>(std::min(255.0, r.G)),
                         static_cast<std::uint8_t>(std::min(255.0, r.B))};
    ASSERT_EQ(c, exact) << x;
  }
  EXPECT_GT(answered, 99000);
  EXPECT_LT(table.LargestBound(), 1e-6);
}

} // namespace
