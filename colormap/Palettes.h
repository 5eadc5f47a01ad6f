#pragma once
// The six colour maps behind one dispatch. Every palette takes (value, upper,
// lower), the upper end of the range before the lower end.
#include "grid/GridCell.h"

#include <cstdint>

// 0 grey, 1 N5, 2 N7, 3 wavelength, 4 temperature, 5 uniform colour.
ColorRGB PaletteColor(std::int16_t paletteKind, double value, double upper, double lower);

// Grey and banded scales; a value outside the range gets the colour of the nearer
// end, an empty range gives black.
ColorRGB PaletteGrey(double value, double upper, double lower);
ColorRGB PaletteN5(double value, double upper, double lower);
ColorRGB PaletteN7(double value, double upper, double lower);
ColorRGB UniformColor();
