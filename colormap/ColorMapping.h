#pragma once
// How values become colours when the colour range is not simply the data's range of
// heights: a fixed or symmetric range in data units, optionally by decades, with
// values outside marked or not. Inactive, the palette spans the heights as always.
#include "grid/GridCell.h"

#include <cstdint>

namespace psiview {

struct ColorMapping {
  bool Active = false;       // false: the palette over ZMin..ZMax of the heights
  double Lo = 0.0, Hi = 0.0; // the palette's ends, in units of the displayed quantity
  bool Log = false;          // by decades: Lo > 0 (an empty mapping otherwise)
  bool MarkOutside = false;  // values beyond Lo..Hi in kOutsideColor, not the end colours
};

// Values outside a marked range.
inline constexpr ColorRGB kOutsideColor{255, 0, 255};
// Every value, on a decade scale without a positive end (the data has no positive
// value then, so the plot leaves every point out).
inline constexpr ColorRGB kUnplaceableColor{128, 128, 128};

// The colour of a value of the displayed quantity (NaN: the lower end, as the
// palettes take it). With Log, a value <= 0 is coloured as NaN is: the plot leaves
// such points out as it does missing ones.
ColorRGB MappedColor(const ColorMapping &mapping, std::int16_t paletteKind, double value);

// Where value lies along the palette, 0 at Lo and 1 at Hi (linear or by decades),
// not clamped; NaN for a value the mapping cannot place.
double MappedPosition(const ColorMapping &mapping, double value);

// The palette's coordinate of a value (the value itself, or its log10), and the ends
// in it: PaletteColor(kind, PaletteCoordinate, upper, lower) colours a placed value.
double MappedCoordinate(const ColorMapping &mapping, double value);
double MappedUpper(const ColorMapping &mapping);
// The coordinate a placed value (not IsMarked) is painted at: inside the ends; NaN,
// and with Log a value <= 0, at the lower one.
double PaletteCoordinate(const ColorMapping &mapping, double value);
double MappedLower(const ColorMapping &mapping);

// Whether the value takes one of the marking colours rather than the palette's, and
// which (every marked value of a mapping takes the same one).
bool IsMarked(const ColorMapping &mapping, double value);
ColorRGB MarkColor(const ColorMapping &mapping);

} // namespace psiview
