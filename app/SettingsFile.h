#pragma once
// The settings files the program reads at start (folders, recent files). Only regular
// ones may be opened: a FIFO would block the start for good, a folder reads as
// nothing. Plain C++; the Qt settings store is pointed elsewhere by SettingsGuard.
#include <string>
#include <vector>

namespace psiview {

// The files the settings store reads for the program under a configuration folder:
// its own and its organisation's (folder/psiview/psiview.conf, folder/psiview.conf).
std::vector<std::string> SettingsFilesIn(const std::string &configFolder);

// One line for standard error when `path` exists and is no regular file (the
// defaults are used then); empty otherwise.
std::string SettingsFileWarning(const std::string &path);

} // namespace psiview
