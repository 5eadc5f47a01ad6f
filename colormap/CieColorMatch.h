#pragma once
// CIE 1931 2-degree standard observer colour-matching functions (xbar, ybar, zbar),
// row i for the wavelength 380 + 5 i nm, i = 0..80, rounded to four decimal places.
#include <array>

namespace psiview {

inline constexpr int kCieRowCount = 81;
inline constexpr double kCieFirstWavelength = 380.0;
inline constexpr double kCieWavelengthStep = 5.0;

extern const std::array<std::array<double, 3>, kCieRowCount> CieColorMatch;

} // namespace psiview
