#pragma once
// Writes to the settings store that say so when they fail: the first write of a run
// that cannot reach the settings file (a folder that cannot be made, a file that
// cannot be replaced) puts one line on standard error; later ones are quiet.
#include <QString>
#include <QVariant>

namespace psiview {

// Stores value under key and writes the file at once; false when that failed.
bool StoreSetting(const QString &key, const QVariant &value);

} // namespace psiview
