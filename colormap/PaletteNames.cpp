/*
 * Keeps one constant table of palette kinds, names and captions, which serves both the full
 * listing and the lookup of a kind by name.
 */
#include "colormap/PaletteNames.h"

#include "colormap/PaletteKinds.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace psiview {

namespace {

namespace K = PaletteKinds;

// The first six captions are the menu's first ones, as it always had them.
constexpr std::array<PaletteName, K::Last + 1> kNames = {{
    {K::Grey, "grey", "Skal szarości"},
    {K::N5, "n5", "N5"},
    {K::N7, "n7", "N7"},
    {K::Wavelength, "wavelength", "w. length"},
    {K::Temperature, "temperature", "temp."},
    {K::Uniform, "uniform", "Jednolity"},
    {K::Viridis, "viridis", "viridis"},
    {K::Cividis, "cividis", "cividis"},
    {K::Magma, "magma", "magma"},
    {K::Inferno, "inferno", "inferno"},
    {K::BlueWhiteRed, "rdbu", "RdBu (rozbieżna, biel w zerze)"},
    {K::Twilight, "twilight", "twilight (cykliczna, dla fazy)"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Ranges of different length compare unequal, so a prefix never matches. The casts matter
  // because tolower is undefined for negative char values.
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

} // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const PaletteName> PaletteNames() {
  return kNames;
}

std::optional<std::int16_t> PaletteByName(std::string_view name) {
  for (const PaletteName &p : kNames)
    if (SameIgnoringCase(p.Name, name))
      return p.Kind;
  return std::nullopt;
}

} // namespace psiview
