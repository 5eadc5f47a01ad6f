/*
 * Loads a file without asking anyone: LoadFile gets a callback that puts the inferred grid into
 * the state, and a note records each decision.
 */
#include "app/BatchLoad.h"

#include "grid/CoordinateCheck.h"
#include "grid/GridInference.h"
#include "grid/GridSources.h"
#include "grid/PsiError.h"

#include <memory>

namespace psiview {

BatchLoad LoadForBatch(Form1State &state, const std::string &file) {
  BatchLoad load;
  const auto inferGrid = [&] {
    const InferredGrid inferred = state.InferFileGrid();
    if (!inferred.Grid)
      throw PsiError(MissingGridMessage(file) + " " + NoInferenceSentence(inferred));
    load.Notes.push_back(InferredGridNote(file, inferred));
    state.Grid = std::make_unique<GridParam>(*inferred.Grid);
    state.ReadTransposed = inferred.YFastest;
  };
  load.Outcome = state.LoadFile(file, inferGrid);
  // A grid inferred above has already set ReadTransposed, so only a y-first file with another grid
  // source is read twice.
  if (state.HasData() && load.Outcome.Report.YFastest && !state.ReadTransposed) {
    load.Notes.push_back(YFastestNote(file));
    load.Outcome.Report = state.ReadAgainTransposed();
  }
  return load;
}

} // namespace psiview
