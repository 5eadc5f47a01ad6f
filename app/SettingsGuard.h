#pragma once
// Start-up's look at the settings files before the settings store opens any of them:
// where one is no regular file (a FIFO would block the start for good), the store of
// that scope is pointed at a private empty folder for this run, so the defaults are
// used and nothing is written over the odd file.
#include <QString>
#include <string>
#include <vector>

namespace psiview {

// Looks at the settings files in the store's user and system folders (the ones given),
// points a scope with a file that is no regular one at the private folder, and gives
// one warning line for each file passed over. Must run before the first QSettings is
// made with these folders.
std::vector<std::string> GuardSettingsFiles(const QString &userFolder, const QString &systemFolder);
// The same for the store's standard folders ($XDG_CONFIG_HOME or ~/.config, and
// Qt's own), where nothing has pointed it elsewhere.
std::vector<std::string> GuardSettingsFiles();

} // namespace psiview
