// A long run of rewrites of a watched file: memory and file descriptors stay flat,
// and never are two message boxes open at once.
#include "WatchTestFiles.h"
#include "WindowTestMain.h"
#include "app/PsiApplication.h"
#include "app/Unit1.h"
#include "tests/support/ProcessUsage.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>
#include <unistd.h>

using namespace psiview;

namespace {

// Leaves each message box open for a while before answering it, counting how many
// are ever open at once.
class SlowAnswerer : public QObject {
public:
  explicit SlowAnswerer(int holdMs) : holdMs_(holdMs) {
    clock_.start();
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, &SlowAnswerer::Poll);
    timer_.start();
  }
  int MostOpenAtOnce = 0;
  int Boxes = 0;

private:
  void Poll() {
    int open = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
      auto *box = qobject_cast<QMessageBox *>(w);
      if (box == nullptr || !box->isVisible())
        continue;
      ++open;
      auto seen = firstSeen_.find(box);
      if (seen == firstSeen_.end()) {
        firstSeen_[box] = clock_.elapsed();
        ++Boxes;
      } else if (clock_.elapsed() - seen->second >= holdMs_) {
        firstSeen_.erase(seen);
        box->done(QMessageBox::Ok);
      }
    }
    MostOpenAtOnce = std::max(MostOpenAtOnce, open);
  }
  int holdMs_;
  QElapsedTimer clock_;
  QTimer timer_;
  std::map<QMessageBox *, qint64> firstSeen_;
};

} // namespace

class WatchStressTest : public QObject {
  Q_OBJECT
private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    path = dir->filePath("wave.dat").toStdString();
    WriteInPlace(path, Wave(31, 1));
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->LoadDataFile(QString::fromStdString(path));
    form->SetWatching(true);
    reloaded = std::make_unique<QSignalSpy>(form.get(), &TForm1::DataReloaded);
  }
  void cleanup() {
    reloaded.reset();
    form.reset();
    dir.reset();
  }

  // 200 rewrites in about 20 s: bursts of five (half files and whole ones, in place
  // and by rename) with a pause after each that lets the watch read; every tenth
  // burst leaves a broken file, whose message stays open a while.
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
    QTRY_VERIFY_WITH_TIMEOUT(ShowsWave(*form, n, 10), 10000);

    SlowAnswerer boxes(500);
    std::atomic<int> burstsDone{0};
    // Each burst's pause lasts at least 400 ms and, on a loaded machine (or in a
    // sanitizer build) where the watch needs longer to see a stable file, until the
    // watch has read or 3 s have passed.
    std::atomic<int> reads{0};
    QObject::connect(form.get(), &TForm1::DataReloaded, [&reads] { ++reads; });
    auto pause = [&reads](int readsBefore) {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      for (int i = 0; i < 130 && readsBefore >= 0 && reads.load() == readsBefore; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    std::thread writer([&] {
      for (int b = 0; b < bursts; ++b) {
        const int readsBefore = reads.load();
        for (int w = 0; w < 5; ++w) {
          const bool last = w == 4;
          const std::string &text =
              !last ? (w % 2 ? whole[b] : half) : (b % 10 == 4 ? broken : whole[b]);
          if ((w + b) % 2)
            WriteByRename(path, text);
          else
            WriteInPlace(path, text);
          if (last)
            pause(&text == &broken ? -1 : readsBefore); // a broken file is never read
          else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ++burstsDone;
      }
    });
    long baselineRss = 0, baselineFds = 0, reloadsAtBaseline = 0;
    while (burstsDone < bursts) {
      QTest::qWait(50);
      if (baselineRss == 0 && burstsDone >= 8) {
        baselineRss = ResidentBytes();
        baselineFds = OpenDescriptors();
        reloadsAtBaseline = reloaded->count();
      }
      if (reloaded->count() > 0)
        (void)form->GrabFrame(); // draw what was read, as the window would
    }
    writer.join();
    QTRY_VERIFY_WITH_TIMEOUT(ShowsWave(*form, n, bursts - 1 + 10), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, 10000);
    const long rss = ResidentBytes(), fds = OpenDescriptors();
    qInfo("reloads %d, boxes %d, resident %ld -> %ld MB, descriptors %ld -> %ld",
          int(reloaded->count()), boxes.Boxes, baselineRss >> 20, rss >> 20, baselineFds, fds);
    QVERIFY(reloaded->count() >= bursts / 4); // the pauses let the watch read
    QVERIFY(boxes.Boxes >= 1);
    QVERIFY(boxes.Boxes <= bursts / 10); // one per broken file at most
    QCOMPARE(boxes.MostOpenAtOnce, 1);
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
  std::unique_ptr<TForm1> form;
  std::unique_ptr<QSignalSpy> reloaded;
};

int main(int argc, char **argv) {
  return RunWindowTests<WatchStressTest>(argc, argv);
}

#include "WatchStress_guitest.moc"
