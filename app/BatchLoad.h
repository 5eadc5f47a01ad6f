#pragma once
// The load of batch mode, which has nobody to ask: without a grid source the grid the
// file's own x and y columns describe is taken (or the load fails saying why), and a
// file walking y first is read in its own order. What it did is said in notes.
#include "plot/Form1State.h"

#include <string>
#include <vector>

namespace psiview {

struct BatchLoad {
  Form1State::LoadOutcome Outcome;
  std::vector<std::string> Notes; // one line each, for standard error
};

// PsiError when no grid can be had: the missing-grid message with the reason.
BatchLoad LoadForBatch(Form1State &state, const std::string &file);

} // namespace psiview
