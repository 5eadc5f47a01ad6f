// A long build of the plot arrays (3001 x 3001 points, made in memory) runs off the
// GUI thread under the progress panel: the GUI thread keeps taking timer ticks and
// painting while the build waits for them, and the frame after it is the one the
// immediate path draws.
#include "WindowTestMain.h"
#include "app/LoadProgress.h"
#include "app/Unit1.h"

#include <QEventLoop>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace psiview;

namespace {

// The grid in memory, as a load leaves it: values, window, scale and colours.
void LoadInMemory(Form1State &state, int n) {
  state.Grid = std::make_unique<GridParam>(-15, 15, n, -15, 15, n, 0, 0, 0);
  state.Cells = CellArray::Allocate(n, n);
  for (int ix = 0; ix < n; ++ix)
    for (int iy = 0; iy < n; ++iy) {
      const double x = -15 + 30.0 * ix / (n - 1), y = -15 + 30.0 * iy / (n - 1);
      state.Cells[ix][iy].Value = static_cast<float>(std::exp(-(x * x + y * y) / 40));
    }
  state.SetDisplayRange(-15, 15, -15, 15);
  state.FindValueRange();
  state.PlotKind = PlotKinds::Surface;
  state.PaletteKind = 0;
  state.ColorCells();
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
  int Paints = 0;

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint)
      ++Paints;
    return false;
  }
};

} // namespace

class ArrayBuildTest : public QObject {
  Q_OBJECT
private slots:
  void guiThreadAnswersWhileA3001GridsArraysAreBuilt() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    LoadInMemory(form.State, 3001);
    form.FitCamera();
    form.Progress->DelayMs = 0; // the panel at once

    // The GUI thread's ticks, counted there; the build waits on its worker for three.
    std::mutex lock;
    std::condition_variable ticked;
    int ticks = 0;
    int ticksDuringBuild = 0, paintsDuringBuild = 0;
    bool panelSeen = false;
    QString caption;
    PaintCounter paints;
    form.installEventFilter(&paints);
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &form, [&] {
      {
        const std::lock_guard<std::mutex> hold(lock);
        ++ticks;
      }
      ticked.notify_all();
      if (form.Progress->Running()) {
        ++ticksDuringBuild;
        panelSeen = panelSeen || form.Progress->isVisible();
        caption = form.Progress->Caption->text();
        form.update(); // the window goes on repainting
      }
    });
    timer.start();

    bool answered = false;
    QEventLoop built;
    const PlotScene::BuildRunner real = form.Scene().RunBuild;
    form.Scene().RunBuild = [&](const std::function<void(BuildProgress *)> &build) {
      const int paintsBefore = paints.Paints;
      real([&](BuildProgress *progress) {
        std::unique_lock<std::mutex> hold(lock);
        const int from = ticks;
        // A GUI thread blocked by the build would never tick: the wait ends unanswered.
        answered =
            ticked.wait_for(hold, std::chrono::seconds(20), [&] { return ticks >= from + 3; });
        hold.unlock();
        build(progress);
      });
      paintsDuringBuild = paints.Paints - paintsBefore;
      QMetaObject::invokeMethod(
          &built, [&built] { built.quit(); }, Qt::QueuedConnection);
    };
    QCOMPARE(form.Scene().ArrayBuilds(), std::uint64_t{0});
    form.update();
    QTimer guard; // only against a hang: the test fails then
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &built, [&built] { built.exit(1); });
    guard.start(60000);
    QCOMPARE(built.exec(), 0);
    timer.stop();

    QVERIFY2(answered, "the GUI thread took no timer tick while the arrays were built");
    QVERIFY(ticksDuringBuild >= 3);
    QVERIFY(paintsDuringBuild > 0);
    QVERIFY(panelSeen);
    QCOMPARE(caption, QString::fromUtf8("Przygotowanie wykresu"));
    QCOMPARE(form.Scene().ArrayBuilds(), std::uint64_t{1});

    // The same pixels as the immediate path's frame.
    const QImage arrays = form.GrabFrame();
    QCOMPARE(form.Scene().ArrayBuilds(), std::uint64_t{1}); // built once
    form.PlotRenderPath = RenderPath::Immediate;
    const QImage immediate = form.GrabFrame();
    QVERIFY(!arrays.isNull());
    if (qEnvironmentVariableIsSet("PSIVIEW_KEEP_FRAMES"))
      arrays.save(qEnvironmentVariable("PSIVIEW_KEEP_FRAMES"));
    QVERIFY(arrays == immediate);
  }

  void aSavedPictureOfALongBuildHoldsThePlot() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    LoadInMemory(form.State, 301);
    form.FitCamera();
    form.Scene().BuildWorkerPoints = 1000; // so small a grid counts as a long build
    QTemporaryDir dir;
    const QString path = dir.filePath("plot.png");
    form.SavePicture(path);
    QCOMPARE(form.Scene().ArrayBuilds(), std::uint64_t{1});
    const QImage saved(path);
    form.PlotRenderPath = RenderPath::Immediate;
    QVERIFY(saved.convertToFormat(QImage::Format_RGB32) ==
            form.GrabFrame().convertToFormat(QImage::Format_RGB32));
  }
};

int main(int argc, char **argv) {
  return RunWindowTests<ArrayBuildTest>(argc, argv);
}

#include "ArrayBuild_guitest.moc"
