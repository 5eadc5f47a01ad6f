#pragma once
// Colouring by the phase of a complex value (domain colouring): each point takes the
// colour of arg Psi on a hue wheel of constant perceived lightness (OKLab L = 0.75,
// chroma 0.125, the most every hue has within sRGB): red at 0, then yellow, green,
// cyan at +-pi, blue, magenta, counter-clockwise. Darkened, the colour is scaled by
// |Psi| over its largest value in the window, so that it goes to black where Psi
// vanishes.
#include "grid/CellArray.h"
#include "grid/IndexWindow.h"

#include <cstdint>

namespace psiview {

// The wheel's colour of a phase in radians (any real number; period 2 pi); black for NaN.
ColorRGB PhaseWheelColor(double radians);

struct PhaseColorParams {
  IndexWindow Window;
  std::int32_t Step = 1; // below 1 is taken as 1
  bool Darken = false;   // scaled by |Psi| / max |Psi|
};

// Paints the cells of the Step lattice of the window (as ColorCells does) by their
// phase; points without a value are black. Does nothing for a real array. Spread over
// `threads` threads (0: the usable CPUs, for large grids); the bytes do not depend on
// the thread count.
void ColorCellsByPhase(CellArray &cells, const PhaseColorParams &p, unsigned threads = 0);

} // namespace psiview
