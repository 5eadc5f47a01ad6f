#pragma once
// The command line: an optional data file to open in the window, or batch mode, which
// renders one picture of a data file to a PNG file and exits; the view options serve
// both. Plain C++: parsing only.
#include "app/WindowSize.h"
#include "grid/GridParam.h"
#include "plot/Quantity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace psiview {

// The map view's options and the 1-D cut's.
struct MapOptions {
  bool Show = false;   // --map: the flat map instead of the 3-D plot
  bool Smooth = false; // --smooth: the map interpolated between grid points
  // --contours: ContourCount round levels, or the ContourLevels given (count 0).
  bool Contours = false;
  int ContourCount = 0;
  std::vector<double> ContourLevels;
  std::optional<double> CutX; // --cut-x Y: the profile along x through y = Y
  std::optional<double> CutY; // --cut-y X: the profile along y through x = X
  std::string CutDataPath;    // --cut-data OUT.txt: the profile's numbers
  bool Cut() const { return CutX || CutY; }
};

struct CommandLine {
  bool Help = false;
  std::string File;    // empty: start with no data
  bool Watch = false;  // read the data file again whenever it changes
  bool NoAxes = false; // start with the axes and the file's name off

  // Batch mode (--snapshot OUT.png) and its picture size.
  std::string SnapshotPath;
  int Width = kWindowWidth;
  int Height = kWindowHeight;

  // View options, for the window and for snapshots alike.
  std::optional<std::int16_t> Palette;
  std::optional<std::int16_t> Plot;
  bool Psi2 = false;
  std::optional<std::int32_t> Step;
  std::optional<std::int32_t> LoadStep; // read only every K-th point of each row and column
  std::optional<std::int32_t> Column;
  std::string ColumnName;                   // --column given a header name instead of a number
  std::optional<GridParam> Grid;            // --grid: before every grid source of the file
  bool Matrix = false;                      // --matrix: rows of values, no coordinate columns
  std::optional<std::vector<double>> Range; // x from, x to, y from, y to
  std::optional<float> Phi;
  std::optional<float> Theta;
  std::optional<float> Distance;                 // the camera's R
  std::optional<std::vector<float>> Pan;         // the camera's X and Y
  bool NoFit = false;                            // keep the start view instead of fitting
  std::optional<std::vector<double>> ColorRange; // LO HI: the colours' fixed range
  bool Log = false;                              // colours by decades
  bool MarkOutside = false;                      // values beyond --crange in their own colour
  bool Light = false;                            // the light theme
  bool AspectData = false;            // --aspect data: a fitted view keeps the grid's proportions
  bool Turntable = false;             // turn about the plot's z axis even with --no-fit
  std::optional<double> FontScale;    // the texts' size factor
  bool Force = false;                 // load a grid the file cannot nearly fill, however large
  std::optional<unsigned> GlContexts; // still frames' large surfaces drawn on so many contexts
  // A complex value: the real and imaginary part's columns (numbers or header names),
  // what is shown of it, and the colours by its phase (darkened by |Psi|).
  std::optional<std::pair<std::string, std::string>> Complex;
  std::optional<ComplexQuantity> Quantity;
  bool PhaseColour = false;
  bool Darken = false;

  MapOptions Map;

  bool Snapshot() const { return !SnapshotPath.empty(); }
  // Batch mode: a picture, or a cut's numbers, written without a window.
  bool Batch() const { return Snapshot() || !Map.CutDataPath.empty(); }
};

// Throws PsiError with a one-line message for an unknown option, a missing or
// malformed value, or a value out of range.
CommandLine ParseCommandLine(const std::vector<std::string> &args);

// The text of --help.
std::string UsageText();

} // namespace psiview
