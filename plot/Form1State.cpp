#include "plot/Form1State.h"

#include "grid/CellPlacement.h"
#include "grid/ColumnNames.h"
#include "grid/ComplexColumns.h"
#include "grid/CoordinateCheck.h"
#include "grid/GridClaim.h"
#include "grid/GridSources.h"
#include "grid/LoadStep.h"
#include "grid/MemoryBudget.h"
#include "grid/PlumedGrid.h"
#include "grid/PsiError.h"
#include "grid/RegularFile.h"
#include "plot/PhaseColors.h"

#include <algorithm>
#include <sys/stat.h>

namespace psiview {

bool Form1State::ScanDataFile() {
  auto info = ScanHeader(DataFile);
  if (!info)
    return false;
  Header = *info;
  if (MatrixFile) {
    // A row of the matrix is a row of x: one number per point, no columns to choose.
    Matrix = MeasureMatrix(DataFile, Header.HeaderLineCount, Header.ColumnCount);
    Header.ColumnCount = Header.ColumnCount > 0 ? 1 : 0;
    Header.ColumnNames.clear();
  }
  Column.ApplyDefault(Header.ColumnCount);
  return true;
}

namespace {

// The "#! SET" grid unless the file's own x and y say otherwise.
std::optional<GridParam> CheckedPlumedGrid(const Form1State &s) {
  std::optional<GridParam> grid = PlumedHeaderGrid(s.Header.DirectiveLines);
  if (!grid)
    return std::nullopt;
  const InferredGrid own = s.InferFileGrid();
  if (own.Grid && (own.YFastest || !GridsAgree(*grid, *own.Grid)))
    return std::nullopt;
  return grid;
}

} // namespace

InferredGrid Form1State::InferFileGrid() const {
  if (MatrixFile) {
    InferredGrid none;
    none.Reason = "plik czytany jako macierz nie ma kolumn x, y";
    return none;
  }
  return InferGridFrom(DataFile, Header.HeaderLineCount, Header.ColumnCount);
}

Form1State::GridSource Form1State::FindGridSource() const {
  if (GivenGrid)
    return GridSource::Given;
  if (Header.HeaderHasGrid)
    return GridSource::Header;
  if (!MatrixFile && CheckedPlumedGrid(*this))
    return GridSource::Plumed;
  // Only a regular file counts: a folder or a device of that name is no grid file.
  if (IsRegularFile(GridFilePath(DataFile)))
    return GridSource::GridFile;
  if (MatrixFile)
    return GridSource::Matrix;
  return GridSource::None;
}

void Form1State::LoadGridFrom(GridSource source) {
  // Build first, store after: a failing source leaves no half-made grid behind.
  switch (source) {
  case GridSource::Given:
    Grid = std::make_unique<GridParam>(*GivenGrid);
    break;
  case GridSource::Header:
    Grid = std::make_unique<GridParam>(ParseHeaderGrid(DataFile));
    break;
  case GridSource::Plumed:
    if (const std::optional<GridParam> grid = CheckedPlumedGrid(*this)) {
      RequireFiniteExtent(*grid);
      Grid = std::make_unique<GridParam>(*grid);
    }
    break;
  case GridSource::GridFile:
    Grid = std::make_unique<GridParam>(ReadGridFile(GridFilePath(DataFile)));
    break;
  case GridSource::Matrix:
    Grid = std::make_unique<GridParam>(MatrixIndexGrid(Matrix));
    break;
  case GridSource::None:
    break;
  }
}

void Form1State::SetDisplayRange(double xFrom, double xTo, double yFrom, double yTo) {
  if (!Grid)
    return;
  psiview::SetDisplayRange(Range, *Grid, xFrom, xTo, yFrom, yTo);
}

bool Form1State::GridClaimAccepted() const {
  struct stat st {};
  if (!Grid || ::stat(DataFile.c_str(), &st) != 0)
    return true; // the loader itself tells what is wrong with the file
  const auto reason =
      ImplausibleGridClaim(DataFile, st.st_size, Header.ColumnCount, Grid->GetNx(), Grid->GetNy());
  return !reason || !ConfirmLargeGrid || ConfirmLargeGrid(*reason);
}

LoadReport Form1State::LoadValues(unsigned threads) {
  ++cellsRevision_;
  if (LoadStep > 1)
    return LoadThinnedValues(threads);
  // The numbers per point are the file's column count: the spin box's maximum
  // never goes below 1, but a file without columns has no values to read.
  // With x and y beside the shown column, a sample of them is read along and held
  // against the grid. Opened and allocated here, so that a read on another thread only
  // reads (and the cells' block comes from this thread's allocator, as every later one's).
  // A transposed read fills cells in the file's own order (y fastest), turned after.
  const bool check = Header.ColumnCount >= 3 && Column.Value() > 2;
  const GridParam fileGrid = ReadTransposed ? TransposedGrid(*Grid) : *Grid;
  const ChunkFile file(DataFile);
  Cells = CellArray::Allocate(fileGrid.GetNx(), fileGrid.GetNy(), ComplexOn);
  CoordinateSample sample =
      check ? CoordinateSample::For(fileGrid.GetNx(), fileGrid.GetNy()) : CoordinateSample();
  const ValueRead read = [&](LoadControl *control) {
    return LoadValuesFrom(file, Header.HeaderLineCount, {Column.Value(), ImColumn},
                          Header.ColumnCount, Cells, threads, check ? &sample : nullptr, control);
  };
  LoadReport report = RunRead ? RunRead(DataFile, read) : read(nullptr);
  PlaceReadCells(report);
  PointsRead = report.PointsRead;
  if (check && ReadTransposed) {
    for (CoordinateSample::Reading &r : sample.Readings)
      std::swap(r.X, r.Y); // the file's y is the reader's x
    report.GridMismatch = CheckCoordinates(sample, fileGrid, DataFile);
  } else if (check) {
    report.YFastest = WalksYFirst(sample, *Grid);
    report.GridMismatch = CheckCoordinates(sample, *Grid, DataFile);
  }
  ApplyQuantity(Cells, Shown, threads);
  return report;
}

void Form1State::PlaceReadCells(const LoadReport &report) {
  if (!report.Complete())
    MarkUnreadMissing(Cells, report.PointsRead); // holes, not a plane of zeros
  if (ReadTransposed)
    Cells = TransposedCells(Cells);
}

LoadReport Form1State::LoadThinnedValues(unsigned threads) {
  const ChunkFile file(DataFile);
  const GridParam lattice = ReadTransposed ? TransposedGrid(*Grid) : *Grid;
  const std::int32_t fileNx = ReadTransposed ? FileGrid.GetNy() : FileGrid.GetNx();
  Cells = CellArray::Allocate(lattice.GetNx(), lattice.GetNy(), ComplexOn);
  const ValueRead read = [&](LoadControl *control) {
    return LoadValuesThinned(file, Header.HeaderLineCount, {Column.Value(), ImColumn},
                             Header.ColumnCount, fileNx, LoadStep, Cells, threads, control);
  };
  LoadReport report = RunRead ? RunRead(DataFile, read) : read(nullptr);
  PlaceReadCells(report);
  ApplyQuantity(Cells, Shown, threads);
  PointsRead = report.PointsRead;
  report.LoadStep = LoadStep;
  report.FileNx = FileGrid.GetNx();
  report.FileNy = FileGrid.GetNy();
  return report;
}

void Form1State::ThinGrid(std::int32_t step) {
  if (step > 1)
    RequireTwoPointsAfterStep(DataFile, Grid->GetNx(), Grid->GetNy(), step);
  FileGrid = *Grid;
  LoadStep = std::max(step, 1);
  if (LoadStep > 1)
    Grid = std::make_unique<GridParam>(ThinnedGrid(*Grid, LoadStep));
}

const GridParam *Form1State::WholeFileGrid() const {
  return LoadStep > 1 ? &FileGrid : Grid.get();
}

std::int32_t Form1State::ChooseLoadStep() const {
  if (RequestedLoadStep > 0)
    return RequestedLoadStep;
  // Complex cells keep both parts beside value and colour: twice a real cell.
  const std::size_t budget =
      (CellBudget > 0 ? CellBudget : LargeBlockBudget()) / (ComplexOn ? 2 : 1);
  const std::int32_t step = SmallestLoadStep(Grid->GetNx(), Grid->GetNy(), budget);
  // Only for a grid the file can nearly fill: a few bytes claiming billions of points
  // are refused by the allocation, as before.
  struct stat st {};
  const auto points = static_cast<std::int64_t>(std::max(Grid->GetNx(), 0)) *
                      std::max<std::int64_t>(Grid->GetNy(), 1);
  if (step > 1 && (::stat(DataFile.c_str(), &st) != 0 ||
                   PointsFileCanHold(st.st_size, Header.ColumnCount) < points / 10))
    return 1;
  if (step > 1 && ConfirmThinning &&
      ConfirmThinning(ThinningQuestion(DataFile, Grid->GetNx(), Grid->GetNy(), step)))
    return step;
  return 1; // the whole grid: refused by the allocation when it does not fit
}

void Form1State::FindValueRange() {
  if (!HasData())
    return;
  Extremes = psiview::FindValueRange(Cells, Range.Index);
  UpdateScale();
}

void Form1State::UpdateScale() {
  Scale = psiview::UpdateScale(Extremes, SquaresValues(), ScaleTarget);
}

void Form1State::ColorCells(unsigned threads) {
  if (!HasData())
    return;
  ColorParams p;
  p.Window = Range.Index;
  p.Step = Step;
  p.ShowPsi2 = SquaresValues();
  p.ScaleFactor = Scale.ScaleFactor;
  p.ZMin = Scale.ZMin;
  p.ZMax = Scale.ZMax;
  p.PaletteKind = PaletteKind;
  const PositiveSummary positive =
      ColorRange.Log ? SummarizePositive(Cells, Range.Index, SquaresValues()) : PositiveSummary{};
  Colors = ResolveColorRange(ColorRange, Extremes, SquaresValues(), PaletteKind, positive);
  NotPositive = positive.NotPositive;
  p.Mapping = Colors;
  const bool byPhase = PhaseColour && IsComplex();
  const ColorWork work = [&](ColorProgress *progress) {
    if (byPhase)
      ColorCellsByPhase(Cells, {Range.Index, Step, PhaseDarken}, threads);
    else
      psiview::ColorCells(Cells, p, threads, progress);
  };
  // Below this a colouring takes a few ms even on one slow CPU: not worth a thread.
  // Above it the runner shows its panel once the work has taken long, however many
  // CPUs there are: a loaded or one-core machine is slow on far fewer cells.
  const std::int64_t worthRunner = ColorWorkerCells > 0 ? ColorWorkerCells : 250'000;
  ++cellsRevision_; // first: cells a failing colouring left half painted are drawn anew too
  if (RunColoring && CellsToColor(Cells, p) >= worthRunner)
    RunColoring(work);
  else
    work(nullptr);
}

void Form1State::ReleaseCells() {
  Cells.Release();
  PointsRead = 0;
  ++cellsRevision_;
}

void Form1State::ReleaseData() {
  ReleaseCells();
  Grid.reset();
  LoadStep = 1;
}

void Form1State::SetShowPsi2(bool flag) {
  ShowPsi2 = flag;
  UpdateScale();
}

void Form1State::SetQuantity(ComplexQuantity q) {
  Shown = q;
  if (!IsComplex())
    return;
  ApplyQuantity(Cells, Shown);
  ++cellsRevision_;
  FindValueRange();
}

void Form1State::OfferNamedComplex(std::int32_t realColumn) {
  if (ComplexRequest) {
    const auto [reWord, imWord] = *ComplexRequest;
    ComplexRequest.reset();
    const auto re = ColumnByNumberOrName(reWord, Header.ColumnNames, Header.ColumnCount);
    const auto im = ColumnByNumberOrName(imWord, Header.ColumnNames, Header.ColumnCount);
    if (!re || !im)
      throw PsiError("--complex " + reWord + " " + imWord + ": plik " + BareFileName(DataFile) +
                     " nie ma kolumny " + (re ? imWord : reWord) +
                     " (kolumn: " + std::to_string(Header.ColumnCount) + ").");
    ComplexOn = true;
    ImColumn = *im;
    realColumn = *re;
  }
  if (ComplexOn && std::max(realColumn, ImColumn) <= Header.ColumnCount && ImColumn >= 1)
    Column.SetValue(realColumn); // the scan chose the file's default column
  else
    ComplexOn = false; // the columns were chosen for another file
  if (ComplexOn || !OfferComplex || complexOfferedFor_ == DataFile)
    return;
  const auto named = ComplexColumnsNamed(Header.ColumnNames);
  if (!named)
    return;
  complexOfferedFor_ = DataFile;
  if (OfferComplex(*named)) {
    ComplexOn = true;
    Column.SetValue(named->Re);
    ImColumn = named->Im;
  }
}

Form1State::LoadOutcome Form1State::LoadFile(const std::string &path,
                                             const std::function<void()> &askForGrid) {
  LoadOutcome outcome;
  std::optional<ShownData> shown;
  if (KeepDataWithoutGrid && HasData())
    shown = TakeShownData();
  ReleaseData();
  DataFile = path;
  ReadTransposed = false;
  const std::int32_t realColumn = Column.Value();
  if (!ScanDataFile()) {
    outcome.Status = LoadStatus::OpenFailed;
    return outcome;
  }
  FileLoaded = true;
  OfferNamedComplex(realColumn);
  const GridSource source = FindGridSource();
  if (source == GridSource::None) {
    if (askForGrid)
      askForGrid();
  } else {
    LoadGridFrom(source);
  }
  if (!Grid) {
    if (shown)
      PutBack(*shown);
    outcome.Status = LoadStatus::NoGrid;
    return outcome;
  }
  shown.reset(); // before the new cells are had
  SetDisplayRange(Range.XFrom, Range.XTo, Range.YFrom, Range.YTo);
  if (!GridClaimAccepted()) {
    outcome.Status = LoadStatus::Declined;
    return outcome;
  }
  ThinGrid(ChooseLoadStep());
  if (LoadStep > 1) // the window again, on the thinned lattice
    SetDisplayRange(Range.XFrom, Range.XTo, Range.YFrom, Range.YTo);
  outcome.Report = LoadValues();
  FindValueRange();
  ColorCells();
  return outcome;
}

Form1State::ShownData Form1State::TakeShownData() {
  ShownData shown;
  shown.Cells = std::move(Cells);
  Cells = CellArray();
  shown.Grid = std::move(Grid);
  shown.Header = Header;
  shown.ColumnMax = Column.MaxValue();
  shown.ColumnValue = Column.Value();
  shown.DataFile = DataFile;
  shown.LoadStep = LoadStep;
  shown.FileGrid = FileGrid;
  shown.ReadTransposed = ReadTransposed;
  shown.Range = Range;
  return shown;
}

void Form1State::PutBack(ShownData &shown) {
  ++cellsRevision_;
  Cells = std::move(shown.Cells);
  Grid = std::move(shown.Grid);
  Header = shown.Header;
  Column.SetMaxValue(shown.ColumnMax);
  Column.SetValue(shown.ColumnValue);
  DataFile = shown.DataFile;
  LoadStep = shown.LoadStep;
  FileGrid = shown.FileGrid;
  ReadTransposed = shown.ReadTransposed;
  Range = shown.Range;
}

PlotView Form1State::View() const {
  PlotView view;
  view.Grid = Grid.get();
  view.Cells = Cells.IsAllocated() ? &Cells : nullptr;
  view.ShowPsi2 = SquaresValues();
  view.Complex = IsComplex();
  view.Shown = Shown;
  view.PhaseColour = PhaseColour && IsComplex();
  // The colours by decades leave out what they cannot place; by phase they place all.
  view.PositiveOnly = Colors.Log && !view.PhaseColour;
  view.ScaleFactor = Scale.ScaleFactor;
  view.PlotKind = PlotKind;
  view.PaletteKind = PaletteKind;
  view.Step = Step;
  view.Range = Range;
  view.ZMin = Scale.ZMin;
  view.ZMax = Scale.ZMax;
  view.CellsRevision = cellsRevision_;
  view.Quantity = QuantityLabel();
  const SceneScale scene = SceneScaleFor(Range, Proportions);
  view.SceneX = scene.X;
  view.SceneY = scene.Y;
  return view;
}

LoadReport Form1State::ReadAgainTransposed() {
  ReadTransposed = true;
  LoadReport report = LoadValues();
  FindValueRange();
  ColorCells();
  return report;
}

std::string Form1State::QuantityLabel() const {
  if (IsComplex())
    return ComplexQuantityName(Shown);
  return QuantityName(Header.ColumnNames, Column.Value(), ShowPsi2);
}

} // namespace psiview
