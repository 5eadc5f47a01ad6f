#pragma once
// Everything the main window holds about the plot: the grid and its cells, the
// display window, extremes and scale, the display modes, the data file's header
// facts and the column choice. The operations are the steps of a load and
// of its later partial re-runs; they need no window and run in tests directly.
#include "colormap/ColorCells.h"
#include "colormap/PaletteKinds.h"
#include "grid/CellArray.h"
#include "grid/ColumnChoice.h"
#include "grid/GridInference.h"
#include "grid/GridParam.h"
#include "grid/HeaderScan.h"
#include "grid/MatrixFile.h"
#include "grid/ValueLoader.h"
#include "plot/ColorRange.h"
#include "plot/DisplayWindow.h"
#include "plot/PlotView.h"
#include "plot/Quantity.h"
#include "plot/SceneScale.h"
#include "plot/ValueScale.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace psiview {

class Form1State {
public:
  CellArray Cells;                 // not allocated = no data
  std::unique_ptr<GridParam> Grid; // null = no grid
  ValueExtremes Extremes;          // PsiMin, PsiMax, Psi2Min, Psi2Max
  HeightScale Scale;               // ScaleFactor, ZMin, ZMax
  bool ShowPsi2 = false;
  bool ShowAxes = true; // the axes and the file's name over the plot
  std::int16_t PaletteKind = PaletteKinds::Uniform;
  std::int16_t PlotKind = PlotKinds::Points;
  std::int32_t Step = 1;
  double ScaleTarget = 6.0;
  HeaderInfo Header; // HeaderLineCount, HeaderHasGrid, ColumnCount
  DisplayRange Range;
  ColumnChoice Column;  // the range dialog's column spin edit mirrors it
  std::string DataFile; // the file the load command last chose; empty before

  // A complex value read from two columns: the column choice names the real part,
  // ImColumn the imaginary one. Shown is then what is drawn of it (the cells' values),
  // in place of ShowPsi2, which keeps its meaning for real data. With PhaseColour the
  // points take the colour of their phase on a cyclic map, darkened by |Psi| when
  // PhaseDarken.
  bool ComplexOn = false;
  std::int32_t ImColumn = 1;
  ComplexQuantity Shown = kDefaultQuantity;
  bool PhaseColour = false;
  bool PhaseDarken = false;
  // Asked once per data file, after its scan, when its header names re/real and
  // im/imag columns while the value is not complex: true reads them as one. Unset:
  // not asked (batch mode uses them only when told).
  std::function<bool(const ValueColumns &named)> OfferComplex;
  // Two words (column numbers or header names) for the real and imaginary part, asked
  // for on the command line: taken at the next load's scan, before anything is read.
  // A word the file does not know ends that load with PsiError.
  std::optional<std::pair<std::string, std::string>> ComplexRequest;
  bool IsComplex() const { return Cells.IsComplex(); }
  // Whether the values are squared for the plot: |Psi|^2 of real data.
  bool SquaresValues() const { return ShowPsi2 && !IsComplex(); }
  bool FileLoaded = false; // a data file was loaded at least once
  // The colour range chosen (kept across loads), and what the last colouring made of
  // it for the data shown, with the points a decade scale could not place.
  ColorRangeSetting ColorRange;
  double FontScale = 1.0;  // the texts over the plot (axes, bar, title), 1: as laid out
  bool LightTheme = false; // "Jasne tło": the plot drawn in plot/Theme.h's LightTheme
  ColorMapping Colors;
  std::int64_t NotPositive = 0;
  std::int64_t PointsRead = 0; // of the cells held, by the read that filled them

  // The grid given on the command line (--grid): it comes before every source a file
  // has, for every file loaded.
  std::optional<GridParam> GivenGrid;
  // Data files are matrices of values (--matrix): one number per point, a line a row
  // of x; Matrix is the last one's shape.
  bool MatrixFile = false;
  MatrixShape Matrix;
  // The file walks y first: it is read in its own order and turned into the cells.
  // A new file starts without it.
  bool ReadTransposed = false;
  // A load that ends without a grid (the grid dialog left without OK) puts back the
  // data shown before it (the window's loads); otherwise it ends with none.
  bool KeepDataWithoutGrid = false;
  // One line drawn under the file's name: what went wrong with a watched reload,
  // which asks nobody. Empty: none.
  std::string StatusLine;
  // How x and y become scene units: grid units until a fitted view chooses.
  SceneProportions Proportions = SceneProportions::GridUnits;

  // Asked, with the reason, before the cells of a grid far larger than the data
  // file could fill are allocated (see GridClaim.h); true goes ahead. It may throw
  // to refuse with a message. Unset: go ahead.
  std::function<bool(const std::string &reason)> ConfirmLargeGrid;

  // The loaded lattice: every LoadStep-th point of each row and column of the file's
  // grid FileGrid (1: every point, FileGrid unused); Grid then describes the lattice.
  std::int32_t LoadStep = 1;
  GridParam FileGrid;
  // The grid the file holds as a whole: FileGrid after a thinned load, else Grid (null
  // without one).
  const GridParam *WholeFileGrid() const;
  // The step a load is to use without asking (--load-step); 0: the whole grid, or, when
  // its cells would exceed CellBudget, the smallest step that fits if
  // ConfirmThinning agrees.
  std::int32_t RequestedLoadStep = 0;
  std::size_t CellBudget = 0; // bytes; 0: LargeBlockBudget()
  std::function<bool(const std::string &question)> ConfirmThinning;
  // Makes Grid (the file's grid) the lattice of every step-th point; step 1 keeps it.
  void ThinGrid(std::int32_t step);
  // The step the next load of Grid takes, asking ConfirmThinning when it must.
  std::int32_t ChooseLoadStep() const;

  bool HasData() const { return Grid && Cells.IsAllocated(); }

  // How the value read runs: the window passes it to another thread and shows its
  // progress, with a way to cancel it, while its own events go on; without a runner
  // (tests, batch mode) it runs here. `read` fills Cells; nothing else of the state
  // may be touched until it has returned.
  using ValueRead = std::function<LoadReport(LoadControl *control)>;
  using ReadRunner = std::function<LoadReport(const std::string &dataFile, const ValueRead &read)>;
  ReadRunner RunRead;

  // How a colouring runs, likewise: one of at least ColorWorkerCells cells goes to the
  // runner (the window's passes it to another thread with its progress shown; it
  // cannot be cancelled), a smaller one, or any without a runner, runs here. `work`
  // paints Cells' colours; nothing of the state may be touched until it has returned.
  using ColorWork = std::function<void(ColorProgress *progress)>;
  using ColorRunner = std::function<void(const ColorWork &work)>;
  ColorRunner RunColoring;
  std::int64_t ColorWorkerCells = 0; // 0: a quarter of a million cells

  // Scans DataFile; false (nothing changed) when it cannot be opened. Resets the
  // column choice to the file's default.
  bool ScanDataFile();

  // In their order of preference. Plumed: the "#! SET" lines, when the file's own x
  // and y columns do not contradict them. Matrix: a matrix file's indices.
  enum class GridSource { Given, Header, Plumed, GridFile, Matrix, None };
  // Which source the grid would come from for DataFile.
  GridSource FindGridSource() const;
  // Builds Grid from that source. Throws PsiError on a bad source; Grid stays null then.
  void LoadGridFrom(GridSource source);
  // The grid the file's own x and y columns describe, or why there is none.
  InferredGrid InferFileGrid() const;

  void SetDisplayRange(double xFrom, double xTo, double yFrom, double yTo);
  // False when Grid claims far more points than DataFile can hold, the cells would
  // be large, and ConfirmLargeGrid declines.
  bool GridClaimAccepted() const;
  // Keeps the old cells until the new ones are allocated: a failing allocation
  // leaves them as they were.
  LoadReport LoadValues(unsigned threads = 0); // the read through RunRead, when set
  void FindValueRange();                       // ends with UpdateScale
  void UpdateScale();
  void ColorCells(unsigned threads = 0); // resolves ColorRange into Colors first
  void ReleaseCells();
  void ReleaseData(); // cells, then grid

  void SetShowPsi2(bool flag); // state and scale only; the caller recolours
  // The values, extremes and scale of complex data; the caller recolours.
  void SetQuantity(ComplexQuantity q);

  enum class LoadStatus { Loaded, OpenFailed, NoGrid, Declined };
  struct LoadOutcome {
    LoadStatus Status = LoadStatus::Loaded;
    LoadReport Report;
  };
  // The load steps after the file was chosen: release, scan, grid source, window,
  // values, extremes and scale, colours. askForGrid runs when neither the header
  // nor a "2d-grid.par" gives a grid; it may set Grid (the range dialog's OK).
  // Declined: ConfirmLargeGrid said no; the grid stays, without cells.
  // PsiError from a bad grid source or an impossible cell array ends the load
  // with the form holding no data.
  LoadOutcome LoadFile(const std::string &path, const std::function<void()> &askForGrid);

  // The data file read again in its own y-fastest order, extremes and colours anew.
  LoadReport ReadAgainTransposed();

  PlotView View() const;
  // The shown quantity as the picture names it: the column's header name or "Psi"
  // (squared: "|Psi|^2"); of a complex value its quantity ("|Psi|^2", "arg Psi" ...).
  std::string QuantityLabel() const;
  // Bumped by the steps that rewrite or free the cells' values or colours.
  std::uint64_t CellsRevision() const { return cellsRevision_; }

private:
  // What a load replaces, kept until its grid is known (KeepDataWithoutGrid).
  struct ShownData {
    CellArray Cells;
    std::unique_ptr<GridParam> Grid;
    HeaderInfo Header;
    int ColumnMax = 1, ColumnValue = 1;
    std::string DataFile;
    std::int32_t LoadStep = 1;
    GridParam FileGrid;
    bool ReadTransposed = false;
    DisplayRange Range;
  };
  ShownData TakeShownData();
  void PutBack(ShownData &shown);
  LoadReport LoadThinnedValues(unsigned threads);
  // After a read: unread cells made holes, a transposed read turned to the grid.
  void PlaceReadCells(const LoadReport &report);
  // After a scan: keeps a complex value's columns where the file has them (else reads a
  // real one), or offers the columns the header names.
  void OfferNamedComplex(std::int32_t realColumn);
  std::string complexOfferedFor_; // the data file OfferComplex was last asked about
  std::uint64_t cellsRevision_ = 0;
};

} // namespace psiview
