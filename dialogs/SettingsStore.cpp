/*
 * Writes one setting through to the settings file; sync comes before the status check because
 * setValue alone may only cache the value. The atomic flag lets a single failing call print the
 * message, even across threads.
 */
#include "dialogs/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <atomic>
#include <cstdio>

namespace psiview {

bool StoreSetting(const QString &key, const QVariant &value) {
  QSettings settings;
  settings.setValue(key, value);
  settings.sync();
  if (settings.status() == QSettings::NoError)
    return true;
  static std::atomic<bool> said{false};
  if (!said.exchange(true))
    std::fprintf(stderr,
                 "psiview: nie można zapisać ustawień w %s; foldery i ostatnie pliki nie "
                 "zostaną zapamiętane.\n",
                 QDir::toNativeSeparators(settings.fileName()).toLocal8Bit().constData());
  return false;
}

} // namespace psiview
