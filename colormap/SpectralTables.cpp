#include "colormap/SpectralTables.h"

#include <cmath>
#include <vector>

namespace psiview {

namespace {

// Temperatures a cell colouring asks for lie in 1000..11000 K up to rounding; the
// margin keeps the extreme cells in the table.
constexpr double kTemperatureLow = 900.0, kTemperatureHigh = 11100.0;
constexpr int kTemperatureBuckets = 510;
constexpr int kWavelengthBuckets = 80;

// Which of X, Y, Z is largest, the one the black-body colour is normalised by.
int BrightestComponent(double temperature, const PlanckLeadTable &leads) {
  double sum[3] = {0, 0, 0};
  for (int i = 0; i < kCieRowCount; ++i) {
    const double w = (i == 0 || i == kCieRowCount - 1) ? 0.5 : 1.0;
    const double l = kCieFirstWavelength + kCieWavelengthStep * i;
    const double p = leads[i] / (std::exp(kPlanckC2 / (l * temperature)) - 1.0);
    for (int c = 0; c < 3; ++c)
      sum[c] += w * p * CieColorMatch[i][c];
  }
  return sum[0] >= sum[1] && sum[0] >= sum[2] ? 0 : (sum[1] >= sum[2] ? 1 : 2);
}

// The temperatures where the normalising component changes: the colour has a kink
// there, so the table cuts its pieces at them.
std::vector<double> NormalisationKinks(const PlanckLeadTable &leads) {
  std::vector<double> kinks;
  constexpr int kScan = kTemperatureBuckets;
  const double step = (kTemperatureHigh - kTemperatureLow) / kScan;
  double previous = kTemperatureLow;
  int brightest = BrightestComponent(previous, leads);
  for (int i = 1; i <= kScan; ++i) {
    const double t = kTemperatureLow + step * i;
    const int now = BrightestComponent(t, leads);
    if (now != brightest) {
      double a = previous, b = t;
      for (int k = 0; k < 200 && std::nextafter(a, b) < b; ++k) {
        const double mid = a + (b - a) / 2;
        (BrightestComponent(mid, leads) == brightest ? a : b) = mid;
      }
      kinks.push_back(b);
      brightest = now;
    }
    previous = t;
  }
  return kinks;
}

} // namespace

const ChannelTable &TemperatureChannelTable() {
  static const ChannelTable table = [] {
    const PlanckLeadTable leads = MakePlanckLeads();
    return ChannelTable(
        [&leads](double t) {
          ChannelReals r{};
          TemperatureReals(t, leads, r);
          return r;
        },
        kTemperatureLow, kTemperatureHigh, kTemperatureBuckets, NormalisationKinks(leads));
  }();
  return table;
}

const ChannelTable &WavelengthChannelTable() {
  // The band edges and the ends of the full-intensity stretch.
  static const ChannelTable table(WavelengthReals, 380.0, 780.0, kWavelengthBuckets,
                                  {420.0, 440.0, 490.0, 510.0, 580.0, 645.0, 700.0});
  return table;
}

SpectralPalette::SpectralPalette(std::int16_t kind, double upper, double lower)
    : kind_(kind), upper_(upper), lower_(lower) {
  if (kind == 4)
    leads_ = MakePlanckLeads();
  // Empty, overflowing and absurdly tiny or wide ranges go to the formula alone: there
  // the two ways of scaling could differ by more than the last places.
  const double span = std::fabs(upper - lower);
  if (!(span > 1e-280 && span < 1e280))
    return;
  const bool temperature = kind == 4;
  table_ = temperature ? &TemperatureChannelTable() : &WavelengthChannelTable();
  factor_ = (temperature ? 10000.0 : 400.0) / (upper - lower);
  offset_ = temperature ? 1000.0 : 380.0;
}

ColorRGB SpectralPalette::Exact(double value) const {
  if (kind_ == 4)
    return PaletteTemperatureWithLeads(value, upper_, lower_, leads_);
  return PaletteWavelength(value, upper_, lower_);
}

} // namespace psiview
