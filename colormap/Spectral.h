#pragma once
// The two physically based colour maps: visible wavelength (380..780 nm) and
// black-body temperature (1000..11000 K, Planck's law through the CIE 1931
// observer and the sRGB primaries), with the numeric steps beneath them.
#include "colormap/CieColorMatch.h"
#include "grid/GridCell.h"

#include <array>

namespace psiview {

// The gamma both palettes hand to their converter; 1 leaves channels unchanged.
inline constexpr double PaletteGamma = 1.0;

// Radiation constants of Planck's law; wavelengths in nm, temperatures in K.
inline constexpr double kPlanckC1 = 3.74183e-16;
inline constexpr double kPlanckC2 = 14390158.988046885;

// Palette signature (value, upper, lower); an empty range gives black.
// The range maps linearly onto 380..780 nm; values outside it come out black.
ColorRGB PaletteWavelength(double value, double upper, double lower);
// The range maps linearly onto 1000..11000 K.
ColorRGB PaletteTemperature(double value, double upper, double lower);

// Approximate spectral colour, dimmed toward both ends; black outside 380..780 nm
// and for NaN.
ColorRGB WavelengthToRGB(double wavelength, double gamma);

// Black-body colour normalised so that the largest of X, Y, Z is 1. Temperatures at
// or below 0 K, NaN, and temperatures whose spectrum vanishes or overflows in double
// precision give black.
ColorRGB TemperatureToRGB(double temperature, double gamma);

// Relative spectral radiance c1 lambda^-5 / (exp(c2 / (lambda T)) - 1).
double Planck(double wavelength, double temperature);

// Linear sRGB (BT.709, D65) from CIE XYZ, each channel clamped to 0..1 (NaN to 0).
ColorRGB XYZToRGB(double x, double y, double z);

// upper * (x / upper)^gamma; 0 when upper is 0, since the scale then has no extent.
double GammaAdjust(double x, double upper, double gamma);

// The value-independent factor of Planck's law, c1 lambda^-5, for the wavelengths
// of CieColorMatch. Planck and TemperatureToRGB compute it by the same expression,
// so a table made once gives bit-identical colours.
using PlanckLeadTable = std::array<double, kCieRowCount>;
double PlanckLead(double wavelength);
PlanckLeadTable MakePlanckLeads();

// 255 x each linear channel before clamping and truncation: the colour's bytes are
// ChannelByte of each.
struct ChannelReals {
  double R, G, B;
};

// The reals behind TemperatureToRGBWithLeads(temperature, PaletteGamma, leads); false
// where that colour is black by rule (no temperature, nothing to normalise by).
bool TemperatureReals(double temperature, const PlanckLeadTable &leads, ChannelReals &out);

// The reals behind WavelengthToRGB(wavelength, PaletteGamma), for 380..780 nm.
ChannelReals WavelengthReals(double wavelength);

// TemperatureToRGB and PaletteTemperature with the lead factors supplied by the caller.
ColorRGB TemperatureToRGBWithLeads(double temperature, double gamma, const PlanckLeadTable &leads);
ColorRGB PaletteTemperatureWithLeads(double value, double upper, double lower,
                                     const PlanckLeadTable &leads);

} // namespace psiview
