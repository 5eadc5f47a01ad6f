#pragma once
// The plot kinds by the 16-bit numbers the state stores, the menu sets and the
// command line takes; any other number draws the frame box alone.
#include <cstdint>

namespace psiview {

namespace PlotKinds {
inline constexpr std::int16_t Points = 0;
inline constexpr std::int16_t Lines = 1;
inline constexpr std::int16_t Surface = 2;
inline constexpr std::int16_t Impulses = 3;
} // namespace PlotKinds

} // namespace psiview
