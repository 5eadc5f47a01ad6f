#pragma once
// What one frame of the plot reads from the main window's state, handed over
// explicitly so the drawing code holds no reference to the window.
#include "colormap/PaletteKinds.h"
#include "grid/CellArray.h"
#include "grid/GridParam.h"
#include "plot/DisplayWindow.h"
#include "plot/PlotKinds.h"
#include "plot/Quantity.h"
#include "plot/ShownValue.h"

#include <cstdint>
#include <string>

namespace psiview {

struct PlotView {
  const GridParam *Grid = nullptr;
  const CellArray *Cells = nullptr;
  bool ShowPsi2 = false; // the values squared (real data only)
  // A decade colour scale: shown values at or below zero are left out, as missing ones.
  bool PositiveOnly = false;
  // A complex value: its quantity the cells' values hold, and whether the colours are
  // its phase's.
  bool Complex = false;
  ComplexQuantity Shown = kDefaultQuantity;
  bool PhaseColour = false;
  double ScaleFactor = 0;
  std::int16_t PlotKind = PlotKinds::Points;
  std::int16_t PaletteKind = PaletteKinds::Uniform; // for the impulses' foot colour
  std::int32_t Step = 1;
  DisplayRange Range;
  double ZMin = 0, ZMax = 0;
  // Scene units per grid unit along x and y (SceneScale.h): 1 in the start view.
  double SceneX = 1, SceneY = 1;
  // Changes whenever the cells' values or colours are rewritten in place, so that
  // geometry cached from them knows to rebuild.
  std::uint64_t CellsRevision = 0;
  // The vertical axis' name ("free", "|free|^2"); empty: "Psi" or "|Psi|^2".
  std::string Quantity;
  // Field by field; the pointers by identity.
  friend bool operator==(const PlotView &, const PlotView &) = default;
};

// What the view shows of a cell's value and which points it leaves out.
inline ShownValue ShownOf(const PlotView &view) {
  return {view.ShowPsi2, view.PositiveOnly};
}

} // namespace psiview
