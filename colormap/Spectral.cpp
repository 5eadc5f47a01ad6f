#include "colormap/Spectral.h"

#include "colormap/ChannelByte.h"

#include <algorithm>
#include <cmath>

namespace psiview {

namespace {

double CieWavelength(int i) {
  return kCieFirstWavelength + kCieWavelengthStep * i;
}

// The part of Planck's law that depends on the temperature.
double PlanckFromLead(double lead, double wavelength, double temperature) {
  return lead / (std::exp(kPlanckC2 / (wavelength * temperature)) - 1.0);
}

struct SpectralChannels {
  double R, G, B;
};

// Bands include their lower edge; the last one also includes 780.
SpectralChannels WavelengthChannels(double l) {
  if (l < 440.0)
    return {(440.0 - l) / 60.0, 0.0, 1.0};
  if (l < 490.0)
    return {0.0, (l - 440.0) / 50.0, 1.0};
  if (l < 510.0)
    return {0.0, 1.0, (510.0 - l) / 20.0};
  if (l < 580.0)
    return {(l - 510.0) / 70.0, 1.0, 0.0};
  if (l < 645.0)
    return {1.0, (645.0 - l) / 65.0, 0.0};
  return {1.0, 0.0, 0.0};
}

// Falls linearly to 0.3 at both ends of the visible range.
double WavelengthIntensity(double l) {
  if (l > 700.0)
    return 0.3 + 0.7 * (780.0 - l) / 80.0;
  if (l < 420.0)
    return 0.3 + 0.7 * (l - 380.0) / 40.0;
  return 1.0;
}

std::uint8_t UnitByte(double channel) {
  return ChannelByte(255.0 * channel);
}

double UnitClamp(double c) {
  if (!(c > 0.0))
    return 0.0;
  return c > 1.0 ? 1.0 : c;
}

// The linear sRGB channels of XYZToRGB, before clamping.
SpectralChannels LinearRGB(double x, double y, double z) {
  return {3.240479 * x - 1.53715 * y - 0.498535 * z, -0.969256 * x + 1.875992 * y + 0.041556 * z,
          0.055648 * x - 0.204043 * y + 1.057311 * z};
}

// One channel of WavelengthToRGB before the byte: f c^gamma.
double DimmedChannel(double f, double c, double gamma) {
  return GammaAdjust(f * c, f, gamma);
}

// The black-body XYZ, normalised so that the largest is 1; false where there is
// nothing to normalise by.
bool NormalisedXYZ(double temperature, double gamma, const PlanckLeadTable &leads, double &x,
                   double &y, double &z) {
  // At or below 0 K the formula gives no radiance (or a negative one); NaN fails too.
  if (!(temperature > 0.0))
    return false;
  x = y = z = 0.0;
  for (int i = 0; i < kCieRowCount; ++i) {
    const double w = (i == 0 || i == kCieRowCount - 1) ? 0.5 : 1.0;
    const double p = PlanckFromLead(leads[i], CieWavelength(i), temperature);
    x += w * p * CieColorMatch[i][0];
    y += w * p * CieColorMatch[i][1];
    z += w * p * CieColorMatch[i][2];
  }
  x = GammaAdjust(x, 1.0, gamma);
  y = GammaAdjust(y, 1.0, gamma);
  z = GammaAdjust(z, 1.0, gamma);
  const double m = std::max({x, y, z});
  // A spectrum that underflows everywhere (below about 26 K) leaves nothing to
  // normalise by; one that overflows (absurdly hot) cannot be normalised either.
  if (!(m > 0.0) || !std::isfinite(m))
    return false;
  x /= m;
  y /= m;
  z /= m;
  return true;
}

} // namespace

ColorRGB PaletteWavelength(double value, double upper, double lower) {
  if (upper == lower)
    return {0, 0, 0};
  const double l = (value - lower) * 400.0 / (upper - lower) + 380.0;
  return WavelengthToRGB(l, PaletteGamma);
}

ColorRGB PaletteTemperature(double value, double upper, double lower) {
  return PaletteTemperatureWithLeads(value, upper, lower, MakePlanckLeads());
}

ColorRGB PaletteTemperatureWithLeads(double value, double upper, double lower,
                                     const PlanckLeadTable &leads) {
  if (upper == lower)
    return {0, 0, 0};
  const double t = (value - lower) * 10000.0 / (upper - lower) + 1000.0;
  return TemperatureToRGBWithLeads(t, PaletteGamma, leads);
}

ColorRGB WavelengthToRGB(double wavelength, double gamma) {
  // Written so that NaN fails the test and lands on black.
  if (!(wavelength >= 380.0 && wavelength <= 780.0))
    return {0, 0, 0};
  const SpectralChannels c = WavelengthChannels(wavelength);
  const double f = WavelengthIntensity(wavelength);
  return {UnitByte(DimmedChannel(f, c.R, gamma)), UnitByte(DimmedChannel(f, c.G, gamma)),
          UnitByte(DimmedChannel(f, c.B, gamma))};
}

ChannelReals WavelengthReals(double wavelength) {
  const SpectralChannels c = WavelengthChannels(wavelength);
  const double f = WavelengthIntensity(wavelength);
  return {255.0 * DimmedChannel(f, c.R, PaletteGamma), 255.0 * DimmedChannel(f, c.G, PaletteGamma),
          255.0 * DimmedChannel(f, c.B, PaletteGamma)};
}

double PlanckLead(double wavelength) {
  return kPlanckC1 * std::pow(wavelength, -5.0);
}

PlanckLeadTable MakePlanckLeads() {
  PlanckLeadTable leads{};
  for (int i = 0; i < kCieRowCount; ++i)
    leads[i] = PlanckLead(CieWavelength(i));
  return leads;
}

double Planck(double wavelength, double temperature) {
  return PlanckFromLead(PlanckLead(wavelength), wavelength, temperature);
}

ColorRGB TemperatureToRGB(double temperature, double gamma) {
  return TemperatureToRGBWithLeads(temperature, gamma, MakePlanckLeads());
}

ColorRGB TemperatureToRGBWithLeads(double temperature, double gamma, const PlanckLeadTable &leads) {
  double x, y, z;
  if (!NormalisedXYZ(temperature, gamma, leads, x, y, z))
    return {0, 0, 0};
  return XYZToRGB(x, y, z);
}

bool TemperatureReals(double temperature, const PlanckLeadTable &leads, ChannelReals &out) {
  double x, y, z;
  if (!NormalisedXYZ(temperature, PaletteGamma, leads, x, y, z))
    return false;
  const SpectralChannels c = LinearRGB(x, y, z);
  out = {255.0 * c.R, 255.0 * c.G, 255.0 * c.B};
  return true;
}

ColorRGB XYZToRGB(double x, double y, double z) {
  const SpectralChannels c = LinearRGB(x, y, z);
  return {UnitByte(UnitClamp(c.R)), UnitByte(UnitClamp(c.G)), UnitByte(UnitClamp(c.B))};
}

double GammaAdjust(double x, double upper, double gamma) {
  if (upper == 0.0)
    return 0.0;
  return upper * std::pow(x / upper, gamma);
}

} // namespace psiview
