#pragma once
// The two spectral palettes for colouring many cells: byte for byte the colours of
// PaletteTemperature and PaletteWavelength, taken from a table where it is sure of
// them and computed exactly where it is not.
#include "colormap/ChannelTable.h"
#include "colormap/Spectral.h"

#include <cstdint>

namespace psiview {

// Made on first use (a few milliseconds for the temperatures), then shared.
const ChannelTable &TemperatureChannelTable();
const ChannelTable &WavelengthChannelTable();

// PaletteWavelength (kind 3) or PaletteTemperature (kind 4) over one range.
class SpectralPalette {
public:
  SpectralPalette(std::int16_t kind, double upper, double lower);

  ColorRGB operator()(double value) const {
    // The table is looked up with the scale's factor taken once per range: this
    // differs from the palette's own quotient by a few units in the last place,
    // far inside the table's error bounds (the colour changes by under 1e-11 of a
    // byte per such unit). The formula, where needed, gets the palette's own.
    ColorRGB c;
    if (table_ != nullptr && table_->Bytes((value - lower_) * factor_ + offset_, c))
      return c;
    return Exact(value);
  }

private:
  ColorRGB Exact(double value) const;

  const ChannelTable *table_ = nullptr; // none for an empty range
  std::int16_t kind_;
  double upper_, lower_, factor_ = 0, offset_ = 0;
  PlanckLeadTable leads_{};
};

} // namespace psiview
