#pragma once
// The colour maps behind one dispatch: the six computed ones and the listed ones
// (colormap/ListedMaps.h). Every palette takes (value, upper,
// lower), the upper end of the range before the lower end.
#include "colormap/PaletteKinds.h"
#include "grid/GridCell.h"

#include <cstdint>

namespace psiview {

// The palette of a kind of PaletteKinds; Uniform and any unknown kind give the
// uniform colour.
ColorRGB PaletteColor(std::int16_t paletteKind, double value, double upper, double lower);

// Grey and banded scales; a value outside the range gets the colour of the nearer
// end, NaN the colour of the lower end, an empty range gives black. A reversed range
// (upper < lower) runs the scale the other way.
ColorRGB PaletteGrey(double value, double upper, double lower);
ColorRGB PaletteN5(double value, double upper, double lower);
ColorRGB PaletteN7(double value, double upper, double lower);

// Pure red, whatever the value.
ColorRGB UniformColor();

} // namespace psiview
