// "Obserwuj plik" on the main window with real writers: a file rewritten in place,
// replaced by a rename, or written slowly in chunks is read exactly once, complete,
// after its writer finished; a broken file says so once and keeps the plot.
#include "ModalWatcher.h"
#include "WatchTestFiles.h"
#include "WindowTestMain.h"
#include "app/PsiApplication.h"
#include "app/Unit1.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace psiview;

namespace {

constexpr int kN = 31;

} // namespace

class WatchTest : public QObject {
  Q_OBJECT
private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    path = dir->filePath("wave.dat").toStdString();
    WriteInPlace(path, Wave(kN, 1));
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->LoadDataFile(QString::fromStdString(path));
    QVERIFY(ShowsWave(*form, kN, 1));
    form->ObserwujPlik1->trigger();
    QVERIFY(form->ObserwujPlik1->isChecked());
    reloaded = std::make_unique<QSignalSpy>(form.get(), &TForm1::DataReloaded);
  }
  void cleanup() {
    reloaded.reset();
    form.reset();
    dir.reset();
  }

  // Each writer ends in exactly one reload of the complete file and no message.
  void oneCompleteReloadPerWrite_data() {
    QTest::addColumn<int>("writer");
    QTest::newRow("in place") << 0;
    QTest::newRow("rename") << 1;
    QTest::newRow("slow chunks") << 2;
    QTest::newRow("pause longer than settling") << 3;
  }
  void oneCompleteReloadPerWrite() {
    QFETCH(int, writer);
    ModalWatcher boxes;
    const std::string text = Wave(kN, 2);
    std::atomic<long> longestPauseMs{0};
    std::atomic<bool> written{false};
    if (writer == 0) {
      WriteInPlace(path, text);
    } else if (writer == 1) {
      WriteByRename(path, text);
    } else {
      // Ten chunks over a second, or two halves with a pause of 0.4 s between: the
      // second makes the watch read a short file, which must be retried, not shown.
      std::thread slow([&] {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const int chunks = writer == 2 ? 10 : 2;
        const auto pause = std::chrono::milliseconds(writer == 2 ? 100 : 400);
        const std::size_t size = text.size() / chunks + 1;
        for (int i = 0; i < chunks; ++i) {
          out << text.substr(i * size, size) << std::flush;
          if (i + 1 < chunks) {
            const auto from = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(pause);
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - from);
            longestPauseMs = std::max<long>(longestPauseMs, ms.count());
          }
        }
        written = true;
      });
      while (!written)
        QTest::qWait(20); // the watch works meanwhile
      slow.join();
    }
    QTRY_COMPARE_WITH_TIMEOUT(reloaded->count(), 1, 10000);
    QTest::qWait(700); // nothing more comes
    if (writer == 3 && longestPauseMs >= 2 * WatchPolicy::kSettleMs)
      QSKIP("the machine stalled the writer past the hold time; the pause was not short");
    QCOMPARE(reloaded->count(), 1);
    QVERIFY(ShowsWave(*form, kN, 2));
    QCOMPARE(boxes.Texts, QStringList());

    // Still watched after it: the next write is read too.
    WriteByRename(path, Wave(kN, 3));
    QTRY_COMPARE_WITH_TIMEOUT(reloaded->count(), 2, 10000);
    QVERIFY(ShowsWave(*form, kN, 3));
  }

  void otherFilesInTheFolderReadNothing() {
    std::ofstream(dir->filePath("other.dat").toStdString()) << "1 2 3\n";
    std::filesystem::rename(dir->filePath("other.dat").toStdString(),
                            dir->filePath("moved.dat").toStdString());
    QTest::qWait(700);
    QCOMPARE(reloaded->count(), 0);
  }

  void brokenFileSaysSoOnceAndKeepsThePlot() {
    ModalWatcher boxes;
    WriteInPlace(path, "#! written by a test\n# nx = 31, ny = 31, Lx = 10, Ly = 10\nPsi x y\n");
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Kinds.size(), 1, 10000);
    QCOMPARE(boxes.Kinds[0], QString("critical"));
    QVERIFY(boxes.Texts[0].contains(QString::fromUtf8("Pokazany wykres pozostaje bez zmian.")));
    QTest::qWait(700);
    QCOMPARE(boxes.Kinds.size(), 1);
    QCOMPARE(reloaded->count(), 0);
    QVERIFY(ShowsWave(*form, kN, 1));
    WriteByRename(path, Wave(kN, 4)); // mended
    QTRY_COMPARE_WITH_TIMEOUT(reloaded->count(), 1, 10000);
    QVERIFY(ShowsWave(*form, kN, 4));
  }

  void uncheckedReadsNothing() {
    form->ObserwujPlik1->trigger();
    QVERIFY(!form->ObserwujPlik1->isChecked());
    WriteInPlace(path, Wave(kN, 5));
    QTest::qWait(700);
    QCOMPARE(reloaded->count(), 0);
    form->SetWatching(true); // changed meanwhile: read once it settles
    QTRY_COMPARE_WITH_TIMEOUT(reloaded->count(), 1, 10000);
    QVERIFY(ShowsWave(*form, kN, 5));
  }

private:
  std::unique_ptr<QTemporaryDir> dir;
  std::string path;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<QSignalSpy> reloaded;
};

int main(int argc, char **argv) {
  return RunWindowTests<WatchTest>(argc, argv);
}

#include "Watch_guitest.moc"
