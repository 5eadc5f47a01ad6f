#pragma once
// The palette kinds by the 16-bit numbers the state stores, the menu sets and the
// command line takes; any other number draws in the uniform colour.
#include <cstdint>

namespace psiview {

namespace PaletteKinds {
inline constexpr std::int16_t Grey = 0;
inline constexpr std::int16_t N5 = 1;
inline constexpr std::int16_t N7 = 2;
inline constexpr std::int16_t Wavelength = 3;
inline constexpr std::int16_t Temperature = 4;
inline constexpr std::int16_t Uniform = 5;
} // namespace PaletteKinds

} // namespace psiview
