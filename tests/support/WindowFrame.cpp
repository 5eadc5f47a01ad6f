/*
 * Climbs the X window tree through repeated xwininfo calls and measures the last window below the
 * root. A failed call gives an empty string, which TopFrame passes on and MeasuredFrame turns into
 * an empty rectangle.
 */
#include "tests/support/WindowFrame.h"
#include "tests/support/OutsideTool.h"

#include <QRegularExpression>
#include <QString>

namespace {

QString XWinInfo(const QStringList &arguments) {
  QString text;
  return RunOutsideTool("xwininfo", arguments, &text) == 0 ? text : QString();
}

QString Field(const QString &text, const QString &label) {
  // The label is escaped so that it matches literally; the capture is the first run of non-blanks
  // after the colon, or empty without a match.
  const QRegularExpression field(QRegularExpression::escape(label) + R"(:\s*(\S+))");
  return field.match(text).captured(1);
}

// The child of the root window that holds `id`: the window manager's frame, or `id`.
QString TopFrame(QString id) {
  // The bound ends the climb even if the root is never reached.
  for (int depth = 0; depth < 16; ++depth) {
    const QString tree = XWinInfo({"-id", id, "-tree"});
    const QString root = Field(tree, "Root window id");
    const QString parent = Field(tree, "Parent window id");
    if (tree.isEmpty() || parent.isEmpty())
      return {};
    if (parent == root)
      return id;
    id = parent;
  }
  return {};
}

} // namespace

QRect MeasuredFrame(WId window) {
  const QString frame = TopFrame("0x" + QString::number(window, 16));
  if (frame.isEmpty())
    return {};
  const QString info = XWinInfo({"-id", frame});
  return {Field(info, "Absolute upper-left X").toInt(),
          Field(info, "Absolute upper-left Y").toInt(), Field(info, "Width").toInt(),
          Field(info, "Height").toInt()};
}

bool FrameExpected() {
  return qEnvironmentVariableIsSet("PSIVIEW_TEST_FRAMED");
}
