#pragma once
// Runs an X tool (xdotool, xwininfo) from a test. A sanitizer build preloads its
// run-time into the tests; the tool runs without it, so its own leaks at exit do not
// turn its status into a failure of ours.
#include <QString>
#include <QStringList>

// The tool's exit code, or -1 when it could not run or did not end within 10 s.
// With `output`, its standard output is stored there.
int RunOutsideTool(const QString &program, const QStringList &arguments, QString *output = nullptr);
