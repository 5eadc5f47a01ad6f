// Frames per second of the real main window while a loaded plot spins freely (the
// 10 ms rotation timer drawing a frame per tick), for each drawing path. Needs an
// X display (run under xvfb-run).
#include "app/PsiApplication.h"
#include "app/Unit1.h"

#include <GL/gl.h>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>

using namespace psiview;

namespace {

class CountingForm : public TForm1 {
public:
  long Frames = 0;
  double DrawSeconds = 0; // inside RenderFrame, GL work finished
  void RenderFrame() override {
    ++Frames;
    QElapsedTimer clock;
    clock.start();
    TForm1::RenderFrame();
    glFinish();
    DrawSeconds += clock.nsecsElapsed() * 1e-9;
  }
};

// n x n points of a smooth bump, three columns, grid line in the header.
QString WriteGrid(const QTemporaryDir &dir, int n) {
  QString path = dir.filePath(QString("spin-%1.dat").arg(n));
  std::FILE *f = std::fopen(path.toLocal8Bit().constData(), "w");
  std::fprintf(f, "#\n# nx = %d, ny = %d, Lx = 3, Ly = 3\n", n, n);
  for (int iy = 0; iy < n; ++iy)
    for (int ix = 0; ix < n; ++ix) {
      const double x = -3 + 6.0 * ix / (n - 1), y = -3 + 6.0 * iy / (n - 1);
      std::fprintf(f, "%.6g %.6g %.6g\n", x, y, std::exp(-(x * x + y * y) / 2) * std::cos(2 * x));
    }
  std::fclose(f);
  return path;
}

void Spin(benchmark::State &state, RenderPath path) {
  const int n = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString file = WriteGrid(dir, n);
  CountingForm form;
  form.show();
  QElapsedTimer wait;
  wait.start();
  while (!(form.windowHandle() && form.windowHandle()->isExposed()) && wait.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  if (!form.HasContext()) {
    state.SkipWithError("no OpenGL window on this display");
    return;
  }
  form.LoadDataFile(file);
  form.SetPlotKind(2);
  form.SetPaletteKind(4);
  form.State.ColorCells();
  form.PlotRenderPath = path;
  form.Camera.CameraTheta = -60.0f;
  form.RenderFrame(); // builds the arrays once, outside the measured spin
  for (auto _ : state) {
    form.SwobodneObrotyWygaszanie = 0.0f; // keep turning at constant speed
    form.Camera.SpeedPhi = 3.0f;
    form.Camera.SpeedTheta = 0.0f;
    const long before = form.Frames;
    const double drawBefore = form.DrawSeconds;
    QElapsedTimer clock;
    clock.start();
    form.StartFreeRotation();
    while (clock.elapsed() < 3000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    form.RotationTimer->stop();
    const double seconds = clock.nsecsElapsed() * 1e-9;
    state.SetIterationTime(seconds);
    state.counters["fps"] = (form.Frames - before) / seconds;
    state.counters["draw_share"] = (form.DrawSeconds - drawBefore) / seconds;
  }
}

void BM_SpinImmediate(benchmark::State &state) {
  Spin(state, RenderPath::Immediate);
}
void BM_SpinArrays(benchmark::State &state) {
  Spin(state, RenderPath::Arrays);
}

BENCHMARK(BM_SpinImmediate)
    ->Arg(201)
    ->Arg(1001)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_SpinArrays)
    ->Arg(201)
    ->Arg(1001)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv) {
  PsiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
