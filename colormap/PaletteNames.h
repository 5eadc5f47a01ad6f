#pragma once
// The palettes' names for the command line and their captions for the menu, in the
// order of their kind numbers.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace psiview {

struct PaletteName {
  std::int16_t Kind;
  std::string_view Name;    // ASCII, lower case: --palette NAME
  std::string_view Caption; // UTF-8, the "Paleta" menu's item
};

// Every palette kind 0..PaletteKinds::Last once, by increasing kind.
std::span<const PaletteName> PaletteNames();

// The kind named, case ignored; nothing for an unknown name.
std::optional<std::int16_t> PaletteByName(std::string_view name);

} // namespace psiview
