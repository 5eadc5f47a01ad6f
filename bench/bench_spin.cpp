// Frames per second of the real main window while a loaded plot spins freely (the
// 10 ms rotation timer drawing a frame per tick), for each drawing path; and the
// time from a mouse move to the frame that shows it while the pointer, driven
// through the X server by xdotool, drags the plot. Needs an X display (run under
// xvfb-run) and, for the drag, xdotool.
#include "app/PsiApplication.h"
#include "app/Unit1.h"

#include <GL/gl.h>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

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

// Shows the window with the lit n x n surface in the temperature palette, tilted;
// false (the benchmark marked failed) when no GL window can be had.
bool ShowSurface(TForm1 &form, int n, benchmark::State &state) {
  static QTemporaryDir dir;
  const QString file = WriteGrid(dir, n);
  form.show();
  QElapsedTimer wait;
  wait.start();
  while (!(form.windowHandle() && form.windowHandle()->isExposed()) && wait.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  if (!form.HasContext()) {
    state.SkipWithError("no OpenGL window on this display");
    return false;
  }
  form.LoadDataFile(file);
  form.SetPlotKind(2);
  form.SetPaletteKind(4);
  form.State.ColorCells();
  form.Camera.CameraTheta = -60.0f;
  return true;
}

void Spin(benchmark::State &state, RenderPath path) {
  const int n = static_cast<int>(state.range(0));
  CountingForm form;
  if (!ShowSurface(form, n, state))
    return;
  form.PlotRenderPath = path;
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

using Clock = std::chrono::steady_clock;

// Runs xdotool with the arguments and waits for it; false when it did not run or failed.
bool Xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  std::vector<char *> argv;
  argv.reserve(args.size() + 1);
  for (std::string &a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0)
    return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The main window noting the pointer position of the latest move it handled and,
// per frame, that position and when the frame was shown.
class DragForm : public TForm1 {
public:
  struct Shown {
    int X;
    Clock::time_point At;
    int Thinning;
  };
  std::vector<Shown> Frames;
  int LastX = -1;

  void RenderFrame() override {
    const int x = LastX;
    TForm1::RenderFrame(); // painted and shown when it returns
    Frames.push_back({x, Clock::now(), DrawThinning()});
  }

protected:
  void mouseMoveEvent(QMouseEvent *event) override {
    LastX = static_cast<int>(std::lround(event->globalPosition().x()));
    TForm1::mouseMoveEvent(event);
  }
};

void Settle(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// One left-button drag from (x, y), a one-pixel move right every `period` for
// `moves` moves. Returns when each move was sent (just before xdotool started).
std::vector<Clock::time_point> Drag(int x, int y, int moves, std::chrono::milliseconds period,
                                    bool &ok) {
  std::vector<Clock::time_point> sent(static_cast<std::size_t>(moves));
  ok = Xdotool({"mousemove", std::to_string(x), std::to_string(y), "mousedown", "1"});
  Settle(300);
  std::atomic<bool> done{false};
  std::atomic<bool> moved{true};
  std::thread mover([&] {
    const Clock::time_point start = Clock::now();
    for (int k = 0; k < moves; ++k) {
      std::this_thread::sleep_until(start + (k + 1) * period);
      sent[static_cast<std::size_t>(k)] = Clock::now();
      if (!Xdotool({"mousemove", std::to_string(x + k + 1), std::to_string(y)}))
        moved = false;
    }
    done = true;
  });
  while (!done)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  mover.join();
  Settle(800); // the last moves' frames
  ok = ok && moved && Xdotool({"mouseup", "1"});
  Settle(500);
  return sent;
}

// Mouse-to-frame latency while dragging the lit n x n surface: for every move, the
// time from its sending to the end of the first frame drawn after the window had
// handled it (or a later move).
void BM_DragLatency(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  DragForm form;
  if (!ShowSurface(form, n, state))
    return;
  form.SwobodneObroty = false; // a release ends the motion
  form.RenderFrame();
  const QPoint from = form.mapToGlobal(QPoint(form.width() / 2 - 150, form.height() / 2));
  bool ok = true;
  Drag(from.x(), from.y(), 100, std::chrono::milliseconds(10), ok); // learns the thinning
  for (auto _ : state) {
    form.Frames.clear();
    const auto sent = Drag(from.x(), from.y(), 300, std::chrono::milliseconds(10), ok);
    if (!ok) {
      state.SkipWithError("xdotool did not drive the pointer");
      return;
    }
    std::vector<double> latency;
    int thinning = 1;
    for (std::size_t k = 0; k < sent.size(); ++k) {
      const int x = from.x() + static_cast<int>(k) + 1;
      for (const DragForm::Shown &f : form.Frames)
        if (f.X >= x && f.At >= sent[k]) {
          latency.push_back(std::chrono::duration<double, std::milli>(f.At - sent[k]).count());
          thinning = std::max(thinning, f.Thinning);
          break;
        }
    }
    if (latency.empty()) {
      state.SkipWithError("no frame showed the moves");
      return;
    }
    std::sort(latency.begin(), latency.end());
    const double median = latency[latency.size() / 2];
    state.SetIterationTime(median * 1e-3);
    state.counters["median_ms"] = median;
    state.counters["p90_ms"] = latency[latency.size() * 9 / 10];
    state.counters["max_ms"] = latency.back();
    state.counters["moves_shown"] = static_cast<double>(latency.size());
    state.counters["frames"] = static_cast<double>(form.Frames.size());
    state.counters["thinning"] = thinning;
  }
}

// A short drag as a user makes one in the window just opened: press, 20 moves 30 ms
// apart, release, and a second for the still frame; ten such drags. For each, the
// time from sending the last move to the first frame shown that holds it: its
// median, 90th percentile and worst over the ten.
void BM_DragLastMotion(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  DragForm form;
  if (!ShowSurface(form, n, state))
    return;
  form.SwobodneObroty = false;
  form.RenderFrame();
  const QPoint from = form.mapToGlobal(QPoint(form.width() / 2 - 150, form.height() / 2));
  for (auto _ : state) {
    std::vector<double> last;
    int thinning = 1;
    for (int run = 0; run < 10; ++run) {
      form.Frames.clear();
      bool ok = true;
      const auto sent = Drag(from.x(), from.y(), 20, std::chrono::milliseconds(30), ok);
      if (!ok) {
        state.SkipWithError("xdotool did not drive the pointer");
        return;
      }
      const int x = from.x() + 20;
      for (const DragForm::Shown &f : form.Frames)
        if (f.X >= x && f.At >= sent.back()) {
          last.push_back(std::chrono::duration<double, std::milli>(f.At - sent.back()).count());
          break;
        }
      for (const DragForm::Shown &f : form.Frames)
        thinning = std::max(thinning, f.Thinning);
      Settle(1000); // the still frame after the release
    }
    if (last.size() != 10) {
      state.SkipWithError("a drag's last move was never shown");
      return;
    }
    std::sort(last.begin(), last.end());
    state.SetIterationTime(last[5] * 1e-3);
    state.counters["median_ms"] = last[5];
    state.counters["p90_ms"] = last[8];
    state.counters["worst_ms"] = last[9];
    state.counters["thinning"] = thinning;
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

BENCHMARK(BM_DragLastMotion)
    ->Arg(2001)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_DragLatency)
    ->Arg(1001)
    ->Arg(2001)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  // The windows' settings (recent files, folders) kept out of the user's own store.
  const QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  PsiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
