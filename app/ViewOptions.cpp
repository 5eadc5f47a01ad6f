#include "app/ViewOptions.h"

#include "app/Unit1.h"
#include "dialogs/RangeDialogModel.h"
#include "dialogs/okcancel2.h"
#include "grid/ColumnNames.h"
#include "grid/GridSources.h"
#include "grid/PsiError.h"

#include <array>

namespace psiview {

namespace {

// The display window asked for: --range, else the whole grid when fitting, else the
// start window.
std::array<double, 4> RequestedRange(const CommandLine &line, const Form1State &state, bool fit) {
  if (line.Range)
    return {(*line.Range)[0], (*line.Range)[1], (*line.Range)[2], (*line.Range)[3]};
  if (fit)
    return {state.Grid->xmin, state.Grid->xmax, state.Grid->ymin, state.Grid->ymax};
  return {-12.0, 12.0, -12.0, 12.0};
}

// The column asked for by number or by the name the header gives it.
std::optional<std::int32_t> RequestedColumn(const CommandLine &line, const Form1State &state) {
  if (line.ColumnName.empty())
    return line.Column;
  const std::vector<std::string> &names = state.Header.ColumnNames;
  if (const auto c = ColumnNamed(names, state.Column.MaxValue(), line.ColumnName))
    return *c;
  std::string known;
  for (const std::string &name : names)
    known += (known.empty() ? "" : ", ") + name;
  throw PsiError("--column " + line.ColumnName + ": plik " + BareFileName(state.DataFile) +
                 " nie ma kolumny o tej nazwie" +
                 (names.empty() ? " (jego nagłówek nie nazywa kolumn)" : "; kolumny: " + known));
}

// Step, column and window through the range dialog's OK, as if typed into its
// boxes: a new column reloads the file, otherwise the window is set and the plot
// rescaled and recoloured.
std::optional<LoadReport> ApplyRangeOptions(TForm1 &form, const CommandLine &line, bool fit) {
  Form1State &state = form.State;
  RangeDialogPlan plan;
  plan.Step = line.Step ? *line.Step : state.Step;
  const std::array<double, 4> range = RequestedRange(line, state, fit);
  plan.XFrom = range[0];
  plan.XTo = range[1];
  plan.YFrom = range[2];
  plan.YTo = range[3];
  if (form.OKRightDlg != nullptr)
    form.OKRightDlg->ShowRange(plan.XFrom, plan.XTo, plan.YFrom, plan.YTo, plan.Step);
  if (!state.Grid) {
    // Nothing to window yet: kept for the first load, as the dialog would keep them.
    state.Step = plan.Step;
    state.Range.XFrom = plan.XFrom;
    state.Range.XTo = plan.XTo;
    state.Range.YFrom = plan.YFrom;
    state.Range.YTo = plan.YTo;
    return std::nullopt;
  }
  const std::optional<std::int32_t> column = RequestedColumn(line, state);
  if (column && *column != state.Column.Value()) {
    if (*column > state.Column.MaxValue())
      throw PsiError("--column " + std::to_string(*column) +
                     ": liczba kolumn w pliku: " + std::to_string(state.Column.MaxValue()));
    state.Column.SetValue(*column);
    plan.Reload = true;
  } else {
    plan.Rewindow = true;
  }
  const RangeDialogOutcome outcome = ApplyRangeDialogOk(state, plan);
  if (outcome.Reload == RangeDialogOutcome::ReloadStatus::ScanFailed)
    throw PsiError(OpenFailedMessage(state.DataFile));
  if (outcome.Reload != RangeDialogOutcome::ReloadStatus::Reloaded)
    return std::nullopt;
  return outcome.Report;
}

// The map, its smoothing and the contours, as their menu items would set them.
void ApplyMapOptions(TForm1 &form, const MapOptions &map) {
  if (map.Smooth)
    form.SetSmoothMap(true);
  if (map.Contours)
    form.SetContours(true, ContourRequest{map.ContourCount, map.ContourLevels});
  if (map.Show)
    form.SetMapShown(true);
}

} // namespace

std::optional<LoadReport> ApplyViewOptions(TForm1 &form, const CommandLine &line) {
  ColorRangeSetting &colors = form.State.ColorRange;
  if (line.ColorRange) {
    colors.Fixed = true;
    colors.Lo = (*line.ColorRange)[0];
    colors.Hi = (*line.ColorRange)[1];
    colors.MarkOutside = line.MarkOutside;
  }
  colors.Log = colors.Log || line.Log;
  const bool colorRangeGiven = line.ColorRange || line.Log;
  if (line.Light)
    form.SetLightTheme(true);
  if (line.FontScale)
    form.State.FontScale = *line.FontScale;
  if (line.GlContexts)
    form.SplitStillSurfaces(*line.GlContexts);
  if (line.Palette)
    form.SetPaletteKind(*line.Palette);
  if (line.Plot)
    form.SetPlotKind(*line.Plot);
  if (line.Psi2)
    form.SetShowPsi2(true);
  const bool fit = !line.NoFit && form.State.Grid != nullptr;
  std::optional<LoadReport> report;
  if (fit || line.Step || line.Column || !line.ColumnName.empty() || line.Range)
    report = ApplyRangeOptions(form, line, fit); // recolours too
  else if (line.Palette || line.Psi2 || colorRangeGiven)
    form.State.ColorCells();

  CameraState &camera = form.Camera;
  if (fit) {
    camera.CameraPhi = kFitPhi;
    camera.CameraTheta = kFitTheta;
    form.State.Proportions = line.AspectData ? SceneProportions::Data : SceneProportions::Box;
  }
  // The tilted start of a fitted view turns about the plot's own axis; the start
  // view keeps the screen's unless asked.
  camera.Turntable = fit || line.Turntable;
  if (line.Phi)
    camera.CameraPhi = *line.Phi;
  if (line.Theta)
    camera.CameraTheta = *line.Theta;
  if (fit)
    form.FitCamera(); // for the window and angles now in force
  if (line.Distance)
    camera.CameraR = *line.Distance;
  if (line.Pan) {
    camera.CameraX = (*line.Pan)[0];
    camera.CameraY = (*line.Pan)[1];
  }
  ApplyMapOptions(form, line.Map);
  if (form.StatusInCaption && (fit || line.Phi || line.Theta || line.Distance || line.Pan))
    form.ShowCameraStatus();
  return report;
}

} // namespace psiview
