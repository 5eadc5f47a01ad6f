#pragma once
// The current data file read again beside the plot that is shown: header scan and
// grid source as a load finds them (the grid held is kept when the file names
// none), with the display window and the column choice carried over. The shown
// state changes only when a candidate is committed, so a failed reload loses nothing.
#include "plot/Form1State.h"

namespace psiview {

class ReloadCandidate {
public:
  // Reads state.DataFile again. Throws PsiError saying why -- the file cannot be
  // opened, its grid source is broken, it holds no value at all, the read was
  // cancelled, it stopped (at text it could not read, not at the file's end) with
  // fewer points than the plot shown holds, or the cells cannot be had -- and that the
  // plot shown stays; state is not touched. A file that ends early gives a candidate
  // with what it holds (Report() says how much).
  static ReloadCandidate Read(const Form1State &state, unsigned threads = 0);

  const LoadReport &Report() const { return report_; }

  // Moves the new header facts, grid, window and cells into state and derives the
  // extremes, scale and colours anew with state's modes as they are now.
  void CommitTo(Form1State &state);

private:
  ReloadCandidate() = default;
  Form1State next_;
  LoadReport report_;
};

// Whether a read again of the shown plot's file, which gave `report`, is to leave the
// plot of `shownPoints` points as it is: cancelled, or stopped short of those points
// by anything but the end of the file's data.
bool ReloadKeepsShownPlot(const LoadReport &report, std::int64_t shownPoints);

// Added to every reason a reload failed.
inline constexpr const char *kReloadKeepsPlot = " Pokazany wykres pozostaje bez zmian.";

} // namespace psiview
