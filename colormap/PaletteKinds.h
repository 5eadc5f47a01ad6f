#pragma once
// The palette kinds by the 16-bit numbers the state stores, the menu sets and the
// command line takes; any other number draws in the uniform colour. The first six
// are the computed maps; the listed ones follow them.
#include <cstdint>

namespace psiview {

namespace PaletteKinds {
inline constexpr std::int16_t Grey = 0;
inline constexpr std::int16_t N5 = 1;
inline constexpr std::int16_t N7 = 2;
inline constexpr std::int16_t Wavelength = 3;
inline constexpr std::int16_t Temperature = 4;
inline constexpr std::int16_t Uniform = 5;
inline constexpr std::int16_t Viridis = 6;
inline constexpr std::int16_t Cividis = 7;
inline constexpr std::int16_t Magma = 8;
inline constexpr std::int16_t Inferno = 9;
inline constexpr std::int16_t BlueWhiteRed = 10; // diverging, near-white at the middle
inline constexpr std::int16_t Twilight = 11;     // cyclic, for phases
inline constexpr std::int16_t Last = Twilight;

// Whether the kind is a diverging map, whose middle colour belongs at zero.
constexpr bool IsDiverging(std::int16_t kind) {
  return kind == BlueWhiteRed;
}
} // namespace PaletteKinds

} // namespace psiview
