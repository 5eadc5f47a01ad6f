#pragma once
// The command line's view options applied to the main window, the same for the
// window and for batch snapshots: display modes; step, column and display window
// through the range dialog's OK; then the camera, fitted to the whole grid at a
// tilted view unless --no-fit, with each option overriding the part it names.
#include "app/CommandLine.h"
#include "grid/ValueLoader.h"

#include <optional>

namespace psiview {

class TForm1;

// The view a file named on the command line opens in: tilted 60 degrees from the
// vertical (the plot's far side away from the viewer), turned 30 about the vertical.
constexpr float kFitTheta = 300.0f;
constexpr float kFitPhi = 30.0f;

// Runs after the data file's load (or with no data: then only the modes, the
// camera options and the stored step and range). Returns the report of a reload,
// when a new column made one. Throws PsiError for a column the file does not have
// or a file that can no longer be read.
std::optional<LoadReport> ApplyViewOptions(TForm1 &form, const CommandLine &line);

} // namespace psiview
