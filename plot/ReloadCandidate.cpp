#include "plot/ReloadCandidate.h"

#include "grid/GridSources.h"
#include "grid/PsiError.h"

#include <algorithm>

namespace psiview {

namespace {

void ReadInto(Form1State &next, const Form1State &shown, LoadReport &report, unsigned threads) {
  if (!next.ScanDataFile())
    throw PsiError(OpenFailedMessage(next.DataFile));
  // The scan put the file's default column in; the user's choice wins where it fits.
  next.Column.SetValue(std::min(shown.Column.Value(), next.Column.MaxValue()));
  if (next.ComplexOn &&
      (shown.Column.Value() > next.Column.MaxValue() || next.ImColumn > next.Header.ColumnCount))
    next.ComplexOn = false; // the file no longer has both parts' columns
  const Form1State::GridSource source = next.FindGridSource();
  if (source != Form1State::GridSource::None) {
    next.LoadGridFrom(source);
  } else if (shown.Grid) {
    next.Grid = std::make_unique<GridParam>(*shown.Grid); // the grid the user gave
    next.LoadStep = shown.LoadStep;                       // and the lattice it was read on
    next.FileGrid = shown.FileGrid;
  } else {
    throw PsiError(MissingGridMessage(next.DataFile));
  }
  next.SetDisplayRange(shown.Range.XFrom, shown.Range.XTo, shown.Range.YFrom, shown.Range.YTo);
  next.ConfirmLargeGrid = shown.ConfirmLargeGrid;
  if (!next.GridClaimAccepted())
    throw PsiError("Plik " + BareFileName(next.DataFile) + " nie został wczytany ponownie.");
  if (source != Form1State::GridSource::None && shown.LoadStep > 1) {
    // A thinned plot is read again on the same lattice.
    next.ThinGrid(shown.LoadStep);
    next.SetDisplayRange(shown.Range.XFrom, shown.Range.XTo, shown.Range.YFrom, shown.Range.YTo);
  }
  report = next.LoadValues(threads);
  if (!report.Cancelled && report.PointsExpected > 0 && report.PointsRead == 0)
    throw PsiError("Plik " + BareFileName(next.DataFile) +
                   " nie zawiera wartości do wczytania; odczyt zatrzymał się w wierszu " +
                   std::to_string(report.StopLine) + ".");
  if (ReloadKeepsShownPlot(report, shown.PointsRead))
    throw PsiError(PartialLoadMessage(next.DataFile, report));
}

} // namespace

bool ReloadKeepsShownPlot(const LoadReport &report, std::int64_t shownPoints) {
  // A file that now ends early holds no more (it was shortened): that is what it says.
  // Anything else that stops a read short of the plot shown loses nothing.
  return report.Cancelled ||
         (!report.Complete() && !report.EndedEarly && report.PointsRead < shownPoints);
}

ReloadCandidate ReloadCandidate::Read(const Form1State &state, unsigned threads) {
  ReloadCandidate candidate;
  Form1State &next = candidate.next_;
  next.DataFile = state.DataFile;
  next.RunRead = state.RunRead;
  next.GivenGrid = state.GivenGrid; // read as the shown data were
  next.MatrixFile = state.MatrixFile;
  next.ReadTransposed = state.ReadTransposed;
  next.ComplexOn = state.ComplexOn; // a complex value is read as one again
  next.ImColumn = state.ImColumn;
  next.Shown = state.Shown;
  try {
    ReadInto(next, state, candidate.report_, threads);
  } catch (const PsiError &e) {
    throw PsiError(e.what() + std::string(kReloadKeepsPlot));
  }
  return candidate;
}

void ReloadCandidate::CommitTo(Form1State &state) {
  state.ReleaseData();
  state.Header = next_.Header;
  state.Column.SetMaxValue(next_.Column.MaxValue());
  state.Column.SetValue(next_.Column.Value());
  state.Grid = std::move(next_.Grid);
  state.LoadStep = next_.LoadStep;
  state.FileGrid = next_.FileGrid;
  state.Range = next_.Range;
  state.Cells = std::move(next_.Cells);
  state.PointsRead = next_.PointsRead;
  state.ComplexOn = next_.ComplexOn;
  state.FileLoaded = true;
  state.FindValueRange();
  state.ColorCells();
}

} // namespace psiview
