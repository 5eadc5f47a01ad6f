#pragma once
// The contour lines of the shown lattice, kept between frames: traced again only
// when the values, the lattice, the quantity, the colour range or the levels asked
// for change. The levels lie in the colour range (the shown quantity's extremes).
// Plain C++.
#include "colormap/ColorMapping.h"
#include "map/ContourLevels.h"
#include "map/MarchingSquares.h"

#include <array>
#include <cstdint>
#include <vector>

namespace psiview {

// The shown quantity's range the palette spans: an active mapping's ends, else the
// heights' range over the scale. False without a usable one (all values zero).
bool ColourRange(const PlotView &view, const ColorMapping &mapping, double &lo, double &hi);

class MapContours {
public:
  // True when the lines were traced again. On a decade scale a count asks for the
  // powers of ten inside the range.
  bool Update(const PlotView &view, const ColorMapping &mapping, const ContourRequest &request);
  const std::vector<double> &Levels() const { return levels_; }
  const std::vector<std::vector<ContourSegment>> &Segments() const { return segments_; }

private:
  struct Key {
    const CellArray *Cells = nullptr;
    std::uint64_t CellsRevision = 0;
    std::array<std::int32_t, 4> Index{};
    std::int32_t Step = 0;
    bool Psi2 = false;
    bool PositiveOnly = false;
    double Lo = 0, Hi = 0;
    bool Log = false;
    int Count = 0;
    std::vector<double> Given;
    bool operator==(const Key &) const = default;
  };
  Key key_;
  bool valid_ = false;
  std::vector<double> levels_;
  std::vector<std::vector<ContourSegment>> segments_;
};

} // namespace psiview
