#include "app/SettingsGuard.h"

#include "app/SettingsFile.h"

#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace psiview {

namespace {

// Empty, and removed at exit.
QString PrivateFolder() {
  static const auto folder = std::make_unique<QTemporaryDir>();
  return folder->path();
}

// The folder's files' warnings; the store of `scope` goes to the private folder when
// there are any, else stays where it is.
void GuardScope(QSettings::Scope scope, const QString &folder, std::vector<std::string> &out) {
  bool passedOver = false;
  for (const std::string &file : SettingsFilesIn(folder.toStdString())) {
    const std::string warning = SettingsFileWarning(file);
    if (!warning.empty()) {
      out.push_back(warning);
      passedOver = true;
    }
  }
  if (passedOver)
    QSettings::setPath(QSettings::NativeFormat, scope, PrivateFolder());
}

} // namespace

std::vector<std::string> GuardSettingsFiles(const QString &userFolder,
                                            const QString &systemFolder) {
  std::vector<std::string> warnings;
  GuardScope(QSettings::UserScope, userFolder, warnings);
  GuardScope(QSettings::SystemScope, systemFolder, warnings);
  return warnings;
}

std::vector<std::string> GuardSettingsFiles() {
  return GuardSettingsFiles(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                            QLibraryInfo::path(QLibraryInfo::SettingsPath));
}

} // namespace psiview
