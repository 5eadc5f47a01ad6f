#include "app/RecentFiles.h"

#include "grid/RegularFile.h"

#include <algorithm>
#include <climits>

namespace psiview {

RecentFiles::RecentFiles(const std::vector<std::string> &files) {
  // A longer name names no file the system could open; a huge one would only cost
  // the menu its time.
  for (auto it = files.rbegin(); it != files.rend(); ++it)
    if (!it->empty() && it->size() < PATH_MAX)
      Add(*it);
}

void RecentFiles::Add(const std::string &path) {
  Remove(path);
  files_.insert(files_.begin(), path);
  if (files_.size() > kMax)
    files_.resize(kMax);
}

std::string RecentFileGoneMessage(const std::string &path) {
  const std::string kind = NonRegularKind(path);
  const std::string why =
      kind.empty() ? "już nie istnieje" : "nie jest zwykłym plikiem (to " + kind + ")";
  return "Plik " + path + " " + why + "; usunięto go z listy ostatnich plików.";
}

bool RecentFiles::Remove(const std::string &path) {
  const auto it = std::find(files_.begin(), files_.end(), path);
  if (it == files_.end())
    return false;
  files_.erase(it);
  return true;
}

} // namespace psiview
