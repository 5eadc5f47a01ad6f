#pragma once
// Batch mode: load a data file as the load command does, apply the picture options as
// the menu and range-dialog commands would, render one frame off screen and write
// it (see PictureFile.h). Messages go to standard error.
#include "app/CommandLine.h"

namespace psiview {

// Batch mode's standard error carries only its own one-line messages: the
// toolkit's debug and warning chatter is dropped, its errors are kept. A fatal
// toolkit error (it cannot start on the display) ends the program with status 1
// and the toolkit's reasons on one line, not with an abort.
void QuietToolkitMessages();

// Needs the application object. Returns the exit status (0, or 1 on a failure).
int RunSnapshot(const CommandLine &line);

} // namespace psiview
