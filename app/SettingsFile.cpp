/*
 * Names the two settings files under a configuration folder and words the warning for one that is
 * not a regular file.
 */
#include "app/SettingsFile.h"

#include "grid/RegularFile.h"

namespace psiview {

std::vector<std::string> SettingsFilesIn(const std::string &configFolder) {
  return {configFolder + "/psiview/psiview.conf", configFolder + "/psiview.conf"};
}

std::string SettingsFileWarning(const std::string &path) {
  const std::string kind = NonRegularKind(path);
  // An empty result keeps GuardScope from redirecting the store.
  if (kind.empty())
    return {};
  return "psiview: plik ustawień " + path + " nie jest zwykłym plikiem (to " + kind +
         "); pominięto go, obowiązują ustawienia domyślne.";
}

} // namespace psiview
