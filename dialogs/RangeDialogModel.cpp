#include "dialogs/RangeDialogModel.h"

#include "dialogs/BoxNumbers.h"
#include "grid/LoadStep.h"
#include "grid/PsiError.h"
#include "plot/ReloadCandidate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace psiview {

namespace {

constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
// The boxes as their labels name them in the dialog, for the messages.
constexpr const char *kStepBox = "Krok";

// The loops that thin the plot need a step of at least 1 to advance.
std::int32_t StepFrom(const std::string &text, std::string_view separator) {
  const double value = std::trunc(BoxToFloat(text, separator, kStepBox));
  if (value < 1.0 || value > kInt32Max)
    throw PsiError("Krok wyświetlania musi wynosić od 1 do 2147483647.");
  return static_cast<std::int32_t>(value);
}

// The cell array needs at least one point along each axis.
std::int32_t CheckedCount(double count, const char *axis) {
  if (count < 1.0 || count > kInt32Max)
    throw PsiError(std::string("Liczba punktów sieci ") + axis +
                   " musi wynosić od 1 do 2147483647.");
  return static_cast<std::int32_t>(count);
}

// A new grid takes a typed count truncated toward zero, like "2d-grid.par" does.
std::int32_t CountFromReal(const std::string &text, std::string_view separator, const char *axis) {
  return CheckedCount(std::trunc(BoxToFloat(text, separator, axis)), axis);
}

// An existing grid's counts are compared as whole numbers, so the box must hold one.
std::int32_t CountFromWhole(const std::string &text, const char *axis) {
  return CheckedCount(BoxToInt(text, axis), axis);
}

// The grid as the grid boxes describe it: the existing one updated, or a new one. The
// boxes being edited hold the file's whole grid, also after a thinned load (the dialog
// puts it there when they are unlocked): the file still holds every point, and only
// its grid says how they lie, so that is what the user corrects.
GridParam GridFrom(const Form1State &state, const RangeDialogBoxes &boxes,
                   std::string_view separator, bool &countsChanged) {
  countsChanged = false;
  std::int32_t nx = 0;
  std::int32_t ny = 0;
  const GridParam *whole = state.WholeFileGrid();
  if (whole != nullptr) {
    nx = CountFromWhole(boxes.Edit7, "nx");
    ny = CountFromWhole(boxes.Edit10, "ny");
    countsChanged = nx != whole->GetNx() || ny != whole->GetNy();
  }
  GridParam grid = whole != nullptr ? *whole : GridParam();
  const double xmin = BoxToFloat(boxes.Edit5, separator, "Zakres sieci na osi OX: min");
  const double xmax = BoxToFloat(boxes.Edit6, separator, "Zakres sieci na osi OX: max");
  if (whole == nullptr)
    nx = CountFromReal(boxes.Edit7, separator, "nx");
  grid.SetX(xmin, xmax, nx);
  const double ymin = BoxToFloat(boxes.Edit8, separator, "Zakres sieci na osi OY: min");
  const double ymax = BoxToFloat(boxes.Edit9, separator, "Zakres sieci na osi OY: max");
  if (whole == nullptr)
    ny = CountFromReal(boxes.Edit10, separator, "ny");
  grid.SetY(ymin, ymax, ny);
  RequireFiniteExtent(grid);
  return grid;
}

void StoreGrid(Form1State &state, const GridParam &grid) {
  if (state.Grid)
    *state.Grid = grid;
  else
    state.Grid = std::make_unique<GridParam>(grid);
}

// The file's grid typed with the counts it had: the points read stay the same, on the
// same lattice (every LoadStep-th of them), which takes the new extents.
void StoreSameCountsGrid(Form1State &state, const GridParam &fileGrid) {
  if (state.LoadStep > 1) {
    state.FileGrid = fileGrid;
    StoreGrid(state, ThinnedGrid(fileGrid, state.LoadStep));
  } else {
    StoreGrid(state, fileGrid);
  }
}

// The file's grid typed with other counts: a new description of the file, read as a
// load reads one -- whole, or thinned anew when its cells would not fit.
void StoreNewCountsGrid(Form1State &state, const GridParam &fileGrid) {
  state.LoadStep = 1;
  StoreGrid(state, fileGrid);
}

void ApplyGrid(Form1State &state, const RangeDialogPlan &plan) {
  if (plan.CountsChanged) {
    state.ReleaseCells();
    StoreNewCountsGrid(state, *plan.NewGrid);
  } else {
    StoreSameCountsGrid(state, *plan.NewGrid);
  }
}

// What a reload changes before its cells exist, to be put back when they cannot be
// had: the shown data then stay as they were.
struct ReloadUndo {
  std::optional<GridParam> Grid;
  std::int32_t LoadStep;
  GridParam FileGrid;
  DisplayRange Range;
  HeaderInfo Header;
  ColumnChoice Column;

  explicit ReloadUndo(const Form1State &state)
      : LoadStep(state.LoadStep), FileGrid(state.FileGrid), Range(state.Range),
        Header(state.Header), Column(state.Column) {
    if (state.Grid)
      Grid = *state.Grid;
  }
  void Restore(Form1State &state) const {
    if (Grid)
      StoreGrid(state, *Grid);
    else
      state.Grid.reset();
    state.LoadStep = LoadStep;
    state.FileGrid = FileGrid;
    state.Range = Range;
    state.Header = Header;
    state.Column = Column;
    // Cells made for the new grid and then abandoned do not fit the old one.
    const GridParam *g = state.Grid.get();
    if (state.Cells.IsAllocated() &&
        (!g || state.Cells.Nx() != std::max(g->nx, 0) || state.Cells.Ny() != std::max(g->ny, 0)))
      state.ReleaseCells();
  }
};

// The new grid goes in at once, the old cells only when the new ones are there.
RangeDialogOutcome Reload(Form1State &state, const RangeDialogPlan &plan) {
  RangeDialogOutcome outcome;
  const ReloadUndo undo(state);
  // The cells shown, kept until the new read has shown it is no worse.
  CellArray shownCells;
  const std::int64_t shownPoints = state.PointsRead;
  try {
    if (plan.NewGrid && plan.CountsChanged)
      StoreNewCountsGrid(state, *plan.NewGrid);
    else if (plan.NewGrid)
      StoreSameCountsGrid(state, *plan.NewGrid);
    state.Column.ColumnChanged = false;
    const int column = state.Column.Value();
    if (!state.ScanDataFile()) {
      // The file is gone: cells that no longer fit the grid go.
      if (plan.CountsChanged)
        state.ReleaseCells();
      outcome.Reload = RangeDialogOutcome::ReloadStatus::ScanFailed;
      return outcome;
    }
    // The scan put the file's default column in; the user's choice wins where it fits.
    state.Column.SetValue(std::min(column, state.Column.MaxValue()));
    state.SetDisplayRange(plan.XFrom, plan.XTo, plan.YFrom, plan.YTo);
    if (!state.GridClaimAccepted()) {
      undo.Restore(state);
      outcome.Reload = RangeDialogOutcome::ReloadStatus::Declined;
      return outcome;
    }
    if (plan.NewGrid && plan.CountsChanged) {
      // As a load: the smallest step that fits, when the new grid's cells would not.
      state.ThinGrid(state.ChooseLoadStep());
      if (state.LoadStep > 1) // the window again, on the thinned lattice
        state.SetDisplayRange(plan.XFrom, plan.XTo, plan.YFrom, plan.YTo);
    }
    shownCells = std::move(state.Cells);
    outcome.Report = state.LoadValues();
    if (ReloadKeepsShownPlot(outcome.Report, shownPoints))
      throw PsiError(PartialLoadMessage(state.DataFile, outcome.Report) + kReloadKeepsPlot);
  } catch (...) {
    undo.Restore(state);
    if (shownCells.IsAllocated()) {
      state.Cells = std::move(shownCells);
      state.PointsRead = shownPoints;
    }
    throw;
  }
  outcome.Reload = RangeDialogOutcome::ReloadStatus::Reloaded;
  state.FindValueRange();
  state.ColorCells();
  return outcome;
}

} // namespace

RangeDialogPlan PlanRangeDialogOk(const Form1State &state, const RangeDialogBoxes &boxes,
                                  std::string_view decimalSeparator) {
  RangeDialogPlan plan;
  plan.Step = StepFrom(boxes.Edit11, decimalSeparator);
  const bool hadGrid = state.Grid != nullptr;
  if (boxes.GridEditing)
    plan.NewGrid = GridFrom(state, boxes, decimalSeparator, plan.CountsChanged);
  const bool fileKnown = state.FileLoaded && !state.DataFile.empty();
  plan.Reload = fileKnown && (plan.CountsChanged || (state.Column.ColumnChanged && hadGrid));
  plan.Rewindow = !plan.Reload && boxes.OpenedWithGrid;
  if (plan.Reload || plan.Rewindow) {
    plan.XFrom = BoxToFloat(boxes.Edit1, decimalSeparator, "Zakres dla osi OX: min");
    plan.XTo = BoxToFloat(boxes.Edit2, decimalSeparator, "Zakres dla osi OX: max");
    plan.YFrom = BoxToFloat(boxes.Edit3, decimalSeparator, "Zakres dla osi OY: min");
    plan.YTo = BoxToFloat(boxes.Edit4, decimalSeparator, "Zakres dla osi OY: max");
  }
  return plan;
}

RangeDialogOutcome ApplyRangeDialogOk(Form1State &state, const RangeDialogPlan &plan) {
  state.Step = plan.Step;
  if (plan.Reload)
    return Reload(state, plan);
  if (plan.NewGrid)
    ApplyGrid(state, plan);
  if (plan.Rewindow) {
    state.SetDisplayRange(plan.XFrom, plan.XTo, plan.YFrom, plan.YTo);
    state.FindValueRange();
    state.ColorCells();
  }
  return {};
}

} // namespace psiview
