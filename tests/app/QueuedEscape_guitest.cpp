// An Esc typed while the window's thread is held by work (reading, colouring,
// building the plot's arrays) waits in the queue and comes out when the work ends;
// it must not close the window then. A typed Esc on a free window still closes it
// (Unit1_guitest's escapeClosesAndReleases).
#include "AppTestFiles.h"
#include "TestPrompts.h"
#include "WindowTestMain.h"
#include "app/Unit1.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>

using namespace psiview;

namespace {

// Keeps the thread busy for `ms`, as a long piece of work on it does: no event is
// handled meanwhile.
void HoldTheThread(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  volatile std::uint64_t spins = 0;
  while (std::chrono::steady_clock::now() < until)
    spins = spins + 1;
}

} // namespace

class QueuedEscapeTest : public QObject {
  Q_OBJECT
private slots:
  void escapeQueuedDuringWorkLeavesTheWindowOpen_data() {
    QTest::addColumn<int>("holdMs");
    QTest::newRow("a second") << 1000;
    QTest::newRow("two seconds, as 9 M points' arrays") << 2000;
  }
  void escapeQueuedDuringWorkLeavesTheWindowOpen() {
    QFETCH(int, holdMs);
    QTemporaryDir dir;
    TestPrompts prompts;
    TForm1 form(nullptr, &prompts);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSignalSpy frames(&form, &QOpenGLWidget::frameSwapped);
    form.LoadDataFile(WriteBump(dir));
    QVERIFY(frames.wait()); // the loaded plot is on the screen
    QVERIFY(prompts.Kinds.isEmpty());

    // Typed now, handled once the work below lets the queue run.
    QCoreApplication::postEvent(&form,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(&form,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    HoldTheThread(holdMs);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();

    QVERIFY(form.isVisible());
    QVERIFY(form.State.HasData());
    frames.clear();
    form.update();
    QVERIFY(frames.wait()); // and it goes on drawing
  }
};

int main(int argc, char **argv) {
  return RunWindowTests<QueuedEscapeTest>(argc, argv);
}

#include "QueuedEscape_guitest.moc"
