/*
 * Runs one program to its end without LD_PRELOAD and turns a failed start, a timeout or a crash
 * into -1.
 */
#include "tests/support/OutsideTool.h"

#include <QProcess>
#include <QProcessEnvironment>

int RunOutsideTool(const QString &program, const QStringList &arguments, QString *output) {
  QProcess p;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("LD_PRELOAD");
  p.setProcessEnvironment(environment);
  p.start(program, arguments);
  if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit)
    return -1;
  // Reached only after a normal exit, so -1 leaves the caller's string untouched.
  if (output)
    *output = QString::fromLocal8Bit(p.readAllStandardOutput());
  return p.exitCode();
}
