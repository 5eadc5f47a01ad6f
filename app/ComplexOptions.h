#pragma once
// The command line's complex-value options put into the state before the data file is
// read, so that both parts come from its one load.
#include "app/CommandLine.h"
#include "plot/Form1State.h"

namespace psiview {

void ApplyComplexOptions(Form1State &state, const CommandLine &line);

} // namespace psiview
