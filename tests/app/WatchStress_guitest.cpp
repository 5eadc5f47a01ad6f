// A long run of rewrites of a watched file: memory and file descriptors stay flat,
// and no message box ever opens over the plot. The watch's time is the test's own
// (ManualWatchClock): the writer's pauses and a box held open are advanced, not
// waited, so every burst is read exactly as the timing rules say.
#include "ManualWatchClock.h"
#include "TestPrompts.h"
#include "WatchTestFiles.h"
#include "WindowTestMain.h"
#include "app/PsiApplication.h"
#include "app/Unit1.h"
#include "tests/support/ProcessUsage.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace psiview;

namespace {

// Holds each error message open while WhileOpen runs (it may advance the watch's
// time: ticks fall due meanwhile, as in a real box's event loop), counting how many
// are open at once.
class HoldingPrompts : public TestPrompts {
public:
  std::function<void()> WhileOpen;
  int MostOpenAtOnce = 0;
  int Boxes = 0;

  void ShowError(const std::string &text) override {
    TestPrompts::ShowError(text);
    ++Boxes;
    ++open_;
    MostOpenAtOnce = std::max(MostOpenAtOnce, open_);
    if (WhileOpen && open_ == 1)
      WhileOpen();
    --open_;
  }

private:
  int open_ = 0;
};

} // namespace

class WatchStressTest : public QObject {
  Q_OBJECT
private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    path = dir->filePath("wave.dat").toStdString();
    WriteInPlace(path, Wave(31, 1));
    prompts = std::make_unique<HoldingPrompts>();
    clock = std::make_unique<ManualWatchClock>();
    form = std::make_unique<TForm1>(nullptr, prompts.get(), clock.get());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->LoadDataFile(QString::fromStdString(path));
    form->SetWatching(true);
    reloaded = std::make_unique<QSignalSpy>(form.get(), &TForm1::DataReloaded);
  }
  void cleanup() {
    reloaded.reset();
    form.reset();
    clock.reset();
    prompts.reset();
    dir.reset();
  }

  // 200 rewrites: bursts of five (half files and whole ones, in place and by rename)
  // 20 ms apart, with a pause of 400 ms after each that lets the watch read; every
  // tenth burst leaves a broken file, whose message stays open for 500 ms.
  void twoHundredRewritesStayFlat() {
    constexpr int n = 301, bursts = 40;
    std::vector<std::string> whole;
    whole.reserve(bursts);
    for (int b = 0; b < bursts; ++b)
      whole.push_back(Wave(n, b + 10));
    const std::string half = whole[0].substr(0, whole[0].size() / 2);
    const std::string broken = "#!\n# nx = 301, ny = 301, Lx = 10, Ly = 10\nx y Psi\n";
    WriteInPlace(path, whole[0]);
    form->SetPlotKind(2);
    clock->Advance(1000);
    QVERIFY(ShowsWave(*form, n, 10));
    // While a box is open the writer goes on with another broken file, which
    // settles long before the box closes: still no second box at once.
    const std::string broken2 = broken + "x y Psi\n";
    prompts->WhileOpen = [&] {
      WriteInPlace(path, broken2);
      clock->Advance(500);
    };

    const int readsBefore = static_cast<int>(reloaded->count());
    long baselineRss = 0, baselineFds = 0, reloadsAtBaseline = 0;
    for (int b = 0; b < bursts; ++b) {
      for (int w = 0; w < 5; ++w) {
        const bool last = w == 4;
        const std::string &text =
            !last ? (w % 2 ? whole[b] : half) : (b % 10 == 4 ? broken : whole[b]);
        if ((w + b) % 2)
          WriteByRename(path, text);
        else
          WriteInPlace(path, text);
        clock->Advance(last ? 400 : 20);
      }
      if (reloaded->count() > 0)
        (void)form->GrabFrame(); // draw what was read, as the window would
      if (b == 7) {
        baselineRss = ResidentBytes();
        baselineFds = OpenDescriptors();
        reloadsAtBaseline = reloaded->count();
      }
    }
    QVERIFY(ShowsWave(*form, n, bursts - 1 + 10));
    const long rss = ResidentBytes(), fds = OpenDescriptors();
    const int reads = static_cast<int>(reloaded->count()) - readsBefore;
    qInfo("reloads %d, boxes %d, resident %ld -> %ld MB, descriptors %ld -> %ld", reads,
          prompts->Boxes, baselineRss >> 20, rss >> 20, baselineFds, fds);
    // Each burst that ends whole is read once, once its writer stood still; a broken
    // one is not read, and is said in the status line, not in a box: the last good
    // reload cleared it.
    QCOMPARE(reads, bursts - bursts / 10);
    QCOMPARE(prompts->Boxes, 0);
    QCOMPARE(prompts->Kinds, QStringList());
    QCOMPARE(form->State.StatusLine, std::string());
    QVERIFY(baselineRss > 0);
    // Less than half of what one cell array kept per reload would add.
    const long leakPerReload = long(n) * n * long(sizeof(GridCell));
    const long bound = leakPerReload * (reloaded->count() - reloadsAtBaseline) / 2;
    QVERIFY2(rss - baselineRss < bound,
             qPrintable(QString("resident memory grew by %1 kB, bound %2 kB")
                            .arg((rss - baselineRss) >> 10)
                            .arg(bound >> 10)));
    QVERIFY2(fds <= baselineFds, "file descriptors were left open");
  }

private:
  std::unique_ptr<QTemporaryDir> dir;
  std::string path;
  std::unique_ptr<HoldingPrompts> prompts;
  std::unique_ptr<ManualWatchClock> clock;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<QSignalSpy> reloaded;
};

int main(int argc, char **argv) {
  return RunWindowTests<WatchStressTest>(argc, argv);
}

#include "WatchStress_guitest.moc"
