#pragma once
// What the range dialog's OK does to the main form's state, without any widget:
// the box texts are checked in full first (PlanRangeDialogOk), so that a bad box
// changes nothing, and only then applied (ApplyRangeDialogOk).
#include "grid/GridParam.h"
#include "grid/ValueLoader.h"
#include "plot/Form1State.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace psiview {

// The texts of the dialog's boxes as OK reads them, and the dialog's own state.
struct RangeDialogBoxes {
  std::string Edit1, Edit2, Edit3, Edit4; // requested x from, x to, y from, y to
  std::string Edit11;                     // display step
  std::string Edit5, Edit6, Edit7;        // grid xmin, xmax, nx
  std::string Edit8, Edit9, Edit10;       // grid ymin, ymax, ny
  bool GridEditing = false;               // the grid boxes are unlocked
  bool OpenedWithGrid = false;            // the dialog was opened while a grid existed
};

// Everything OK will change, converted and checked.
struct RangeDialogPlan {
  std::int32_t Step = 1;
  std::optional<GridParam> NewGrid; // set when the grid boxes are applied
  bool CountsChanged = false;       // an existing grid gets other counts: cells go
  bool Reload = false;              // the data file is read again
  bool Rewindow = false;            // the range boxes are applied without a reload
  double XFrom = 0.0, XTo = 0.0, YFrom = 0.0, YTo = 0.0;
};

struct RangeDialogOutcome {
  // Declined: the grid claims far more points than the file holds and the user
  // would not have the large cells allocated; nothing but the step changed.
  enum class ReloadStatus { None, Reloaded, ScanFailed, Declined };
  ReloadStatus Reload = ReloadStatus::None;
  LoadReport Report; // of the reload, when there was one
};

// Converts and checks every box OK will use; throws PsiError on the first bad one
// (not a number, a count that must be whole and is not, a step or count below 1,
// equal x bounds). Reads the state, changes nothing.
RangeDialogPlan PlanRangeDialogOk(const Form1State &state, const RangeDialogBoxes &boxes,
                                  std::string_view decimalSeparator);

// Step, grid, then either the reload of the same data file with the column kept
// (the grid sources are not consulted) or the new window with its extremes and
// colours. Only the reload can still throw (PsiError: the cells cannot be had, the
// file is no regular one, the read was cancelled or stopped short of the points shown,
// see ReloadKeepsShownPlot); the form then keeps its old grid, window and cells.
RangeDialogOutcome ApplyRangeDialogOk(Form1State &state, const RangeDialogPlan &plan);

} // namespace psiview
