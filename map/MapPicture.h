#pragma once
// The map's texels, kept between frames: made again only when what they show
// changes (the cells' values or colours, the window, the step, the points left out,
// the grid, the missing cells' colour or the texture size), never for a pan or a zoom. Plain C++.
#include "map/MapImage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace psiview {

class MapPicture {
public:
  struct Tile {
    MapTile Place;
    std::vector<std::uint8_t> Texels;
  };

  // True when the texels were made again.
  bool Update(const PlotView &view, TexelRgba missing, std::int64_t maxTextureSize);
  const MapLattice &Lattice() const { return lattice_; }
  const std::vector<Tile> &Tiles() const { return tiles_; }
  // Changes whenever the texels do.
  std::uint64_t Revision() const { return revision_; }
  void Clear();

private:
  struct Key {
    const CellArray *Cells = nullptr;
    std::uint64_t CellsRevision = 0;
    std::array<std::int32_t, 4> Index{};
    std::int32_t Step = 0;
    bool PositiveOnly = false;
    double X0 = 0, Y0 = 0, CellX = 0, CellY = 0;
    TexelRgba Missing{};
    std::int64_t MaxTexture = 0;
    std::int64_t Columns = 0, Rows = 0;
    bool operator==(const Key &) const = default;
  };
  Key key_;
  bool valid_ = false;
  MapLattice lattice_{PlotView{}};
  std::vector<Tile> tiles_;
  std::uint64_t revision_ = 0;
};

} // namespace psiview
