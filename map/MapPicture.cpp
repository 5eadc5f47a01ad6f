/*
 * Caches the lattice and its texel tiles behind a key of the inputs they depend on. Update
 * compares a fresh key with the stored one and rebuilds on a difference, raising the revision.
 */
#include "map/MapPicture.h"

namespace psiview {

bool MapPicture::Update(const PlotView &view, TexelRgba missing, std::int64_t maxTextureSize) {
  const MapLattice lattice(view);
  Key key;
  // An empty lattice leaves these fields at their defaults, so one empty view after another does
  // not count as a change.
  if (!lattice.Empty()) {
    key.Cells = view.Cells;
    // Cells are compared by address, so values edited in place are noticed only through this
    // revision.
    key.CellsRevision = view.CellsRevision;
    key.Index = {view.Range.Index.IxFrom, view.Range.Index.IxTo, view.Range.Index.IyFrom,
                 view.Range.Index.IyTo};
    key.Step = view.Step;
    key.PositiveOnly = view.PositiveOnly;
    key.X0 = lattice.X(0);
    key.Y0 = lattice.Y(0);
    key.CellX = lattice.CellX();
    key.CellY = lattice.CellY();
    key.Columns = lattice.Columns();
    key.Rows = lattice.Rows();
  }
  key.Missing = missing;
  key.MaxTexture = maxTextureSize;
  if (valid_ && key == key_)
    return false;
  key_ = key;
  valid_ = true;
  lattice_ = lattice;
  tiles_.clear();
  if (!lattice.Empty())
    // No borders: each tile is drawn as one image stretched over its cells.
    for (const MapTile &place : PlanTiles(lattice.Columns(), lattice.Rows(), maxTextureSize, false))
      tiles_.push_back({place, MapTexels(view, lattice, place, missing)});
  ++revision_;
  return true;
}

void MapPicture::Clear() {
  // Without this, an Update with the same key would return early and leave the tiles empty.
  valid_ = false;
  tiles_.clear();
  lattice_ = MapLattice(PlotView{});
  ++revision_;
}

} // namespace psiview
