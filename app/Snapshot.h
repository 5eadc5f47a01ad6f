#pragma once
// Batch mode: load a data file as the load command does, apply the picture options as
// the menu and range-dialog commands would, render one frame off screen and write
// it (see PictureFile.h). Messages go to standard error.
#include "app/CommandLine.h"

#include <functional>

namespace psiview {

// Batch mode's standard error carries only its own one-line messages: the
// toolkit's debug and warning chatter is dropped, its errors are kept. A fatal
// toolkit error (it cannot start on the display) ends the program with status 1
// and the toolkit's reasons on one line, not with an abort.
void QuietToolkitMessages();

// Needs the application object. Returns the exit status (0, or 1 on a failure).
// written, when given, is called with that status once the files are written,
// while the window, its GL context and the data still exist: a program that ends
// there spares their freeing, which for millions of points takes longer than the
// system's reclaiming the process at once.
int RunSnapshot(const CommandLine &line, const std::function<void(int)> &written = {});

} // namespace psiview
