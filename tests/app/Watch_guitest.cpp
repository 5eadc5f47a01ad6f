// "Obserwuj plik" on the main window with real writers: a file rewritten in place,
// replaced by a rename, or written slowly in chunks is read exactly once, complete,
// after its writer finished; a broken file says so in the window, never in a box,
// and keeps the plot. The watch's time is the test's own (ManualWatchClock): the
// writers' pauses and the spells in which nothing may happen are advanced, not
// waited. One case keeps the toolkit's clock.
#include "ManualWatchClock.h"
#include "TestPrompts.h"
#include "WatchTestFiles.h"
#include "WindowTestMain.h"
#include "app/PsiApplication.h"
#include "app/Unit1.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

using namespace psiview;

namespace {

constexpr int kN = 31;
constexpr int kSettled = 1000; // ms: past any settling and holding of the watch
constexpr int kQuiet = 700;    // ms in which nothing more may happen

// The texts the last frame laid over the plot, as one string.
QString DrawnText(const TForm1 &form) {
  QString all;
  for (const PlacedText &t : form.ScreenTexts())
    all += QString::fromLatin1(t.Text.c_str()) + "\n";
  return all;
}

} // namespace

class WatchTest : public QObject {
  Q_OBJECT
private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    path = dir->filePath("wave.dat").toStdString();
    WriteInPlace(path, Wave(kN, 1));
    prompts = std::make_unique<TestPrompts>();
    clock = std::make_unique<ManualWatchClock>();
    form = std::make_unique<TForm1>(nullptr, prompts.get(), clock.get());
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
    // A message no case looked at would have stopped a user.
    QVERIFY2(prompts->Kinds.isEmpty(), qPrintable(prompts->Texts.join(" | ")));
    clock.reset();
    prompts.reset();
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
    const std::string text = Wave(kN, 2);
    if (writer == 0) {
      WriteInPlace(path, text);
    } else if (writer == 1) {
      WriteByRename(path, text);
    } else {
      // Ten chunks 100 ms apart, or two halves with a pause of 0.4 s between: the
      // second makes the watch read a short file, which must be held, not shown, and
      // forgotten when the rest comes.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      const int chunks = writer == 2 ? 10 : 2;
      const int pauseMs = writer == 2 ? 100 : 400;
      const std::size_t size = text.size() / chunks + 1;
      for (int i = 0; i < chunks; ++i) {
        out << text.substr(i * size, size) << std::flush;
        if (i + 1 < chunks)
          clock->Advance(pauseMs);
        QCOMPARE(reloaded->count(), 0); // nothing while the writer is at work
      }
    }
    clock->Advance(kSettled);
    QCOMPARE(reloaded->count(), 1);
    clock->Advance(kQuiet); // nothing more comes
    QCOMPARE(reloaded->count(), 1);
    QVERIFY(ShowsWave(*form, kN, 2));

    // Still watched after it: the next write is read too.
    WriteByRename(path, Wave(kN, 3));
    clock->Advance(kSettled);
    QCOMPARE(reloaded->count(), 2);
    QVERIFY(ShowsWave(*form, kN, 3));
  }

  // The writer must have stood still for the settling time before the file is read.
  void readOnlyOnceTheFileSettled() {
    WriteInPlace(path, Wave(kN, 2));
    clock->Advance(WatchPolicy::kSettleMs - std::int64_t{2} * FileWatch::kSampleMs);
    QCOMPARE(reloaded->count(), 0);
    clock->Advance(std::int64_t{4} * FileWatch::kSampleMs);
    QCOMPARE(reloaded->count(), 1);
  }

  void otherFilesInTheFolderReadNothing() {
    std::ofstream(dir->filePath("other.dat").toStdString()) << "1 2 3\n";
    std::filesystem::rename(dir->filePath("other.dat").toStdString(),
                            dir->filePath("moved.dat").toStdString());
    clock->Advance(kQuiet);
    QCOMPARE(reloaded->count(), 0);
  }

  // No box over the plot: the status line under the file's name says it, in the
  // frame drawn, until the next good reload clears it.
  void brokenFileSaysSoInTheWindowAndKeepsThePlot() {
    WriteInPlace(path, "#! written by a test\n# nx = 31, ny = 31, Lx = 10, Ly = 10\nPsi x y\n");
    clock->Advance(kSettled);
    QCOMPARE(prompts->Kinds, QStringList());
    const std::string kept = "Pokazany wykres pozostaje bez zmian.";
    QVERIFY2(form->State.StatusLine.find(kept) != std::string::npos,
             form->State.StatusLine.c_str());
    (void)form->GrabFrame();
    QVERIFY(DrawnText(*form).contains("Pokazany wykres pozostaje bez zmian."));
    clock->Advance(kQuiet);
    QCOMPARE(prompts->Kinds, QStringList());
    QCOMPARE(reloaded->count(), 0);
    QVERIFY(ShowsWave(*form, kN, 1));
    WriteByRename(path, Wave(kN, 4)); // mended
    clock->Advance(kSettled);
    QCOMPARE(reloaded->count(), 1);
    QVERIFY(ShowsWave(*form, kN, 4));
    QCOMPARE(form->State.StatusLine, std::string());
    (void)form->GrabFrame();
    QVERIFY(!DrawnText(*form).contains("Pokazany wykres"));
  }

  // A file left short by its writer: the part read is shown, the status line says how
  // much, no box opens; the full file clears it.
  void fileLeftShortIsSaidInTheWindow() {
    const std::string text = Wave(kN, 6);
    WriteInPlace(path, text.substr(0, text.size() / 2));
    clock->Advance(kSettled);
    clock->Advance(kSettled); // held once more, then kept
    QCOMPARE(reloaded->count(), 1);
    QVERIFY2(form->State.StatusLine.rfind("Wczytano ", 0) == 0, form->State.StatusLine.c_str());
    (void)form->GrabFrame();
    QVERIFY(DrawnText(*form).contains("Wczytano "));
    QCOMPARE(prompts->Kinds, QStringList());
    WriteInPlace(path, text); // the writer finishes
    clock->Advance(kSettled);
    QCOMPARE(reloaded->count(), 2);
    QVERIFY(ShowsWave(*form, kN, 6));
    QCOMPARE(form->State.StatusLine, std::string());
  }

  void uncheckedReadsNothing() {
    form->ObserwujPlik1->trigger();
    QVERIFY(!form->ObserwujPlik1->isChecked());
    WriteInPlace(path, Wave(kN, 5));
    clock->Advance(kQuiet);
    QCOMPARE(reloaded->count(), 0);
    form->SetWatching(true); // changed meanwhile: read once it settles
    clock->Advance(kSettled);
    QCOMPARE(reloaded->count(), 1);
    QVERIFY(ShowsWave(*form, kN, 5));
  }

  // The window's own clock, the toolkit's timer: a rewrite is read.
  void theToolkitsClockReadsARewrite() {
    TestPrompts quiet;
    TForm1 real(nullptr, &quiet);
    real.LoadDataFile(QString::fromStdString(path));
    real.SetWatching(true);
    QSignalSpy realReloaded(&real, &TForm1::DataReloaded);
    WriteByRename(path, Wave(kN, 6));
    QTRY_COMPARE_WITH_TIMEOUT(realReloaded.count(), 1, 10000);
    QVERIFY(ShowsWave(real, kN, 6));
    QVERIFY(quiet.Kinds.isEmpty());
  }

private:
  std::unique_ptr<QTemporaryDir> dir;
  std::string path;
  std::unique_ptr<TestPrompts> prompts;
  std::unique_ptr<ManualWatchClock> clock;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<QSignalSpy> reloaded;
};

int main(int argc, char **argv) {
  return RunWindowTests<WatchTest>(argc, argv);
}

#include "Watch_guitest.moc"
