// The time from starting the viewer to its window seen on the screen, read back from
// the X server's pixels (run under Xvfb, with or without a window manager): the
// window counts as seen once most of its client area holds the light theme's white
// background (a window mapped but not yet painted shows what lay beneath it), and
// the picture once, on that background, the plot's own pixels appear too. Each
// iteration starts the whole program anew, with settings of its own. PSIVIEW_PROGRAM
// may name another build's program.
#include "bench/gen/BenchData.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

BenchData data;

struct Sighting {
  double Painted = -1; // seconds to the window's painted background
  double Picture = -1; // seconds to the plot on it
};

// What one read of the client area holds.
struct Pixels {
  double White = 0;    // share of pixels that are the background
  double NonWhite = 0; // share of the others
};

int IgnoreXErrors(Display *, XErrorEvent *) {
  return 0;
} // a window gone meanwhile

std::optional<long> WindowPid(Display *x, Window w) {
  static const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", True);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *value = nullptr;
  if (pidAtom == None || XGetWindowProperty(x, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                            &count, &after, &value) != Success)
    return std::nullopt;
  std::optional<long> pid;
  if (value != nullptr && count == 1 && format == 32)
    pid = static_cast<long>(*reinterpret_cast<unsigned long *>(value));
  if (value != nullptr)
    XFree(value);
  return pid;
}

// The process's viewable windows: the root's children and, under a window manager,
// their children (the manager's frames hold the clients).
std::vector<Window> WindowsOf(Display *x, long pid) {
  std::vector<Window> found;
  const auto visit = [&](Window w) {
    XWindowAttributes a;
    if (WindowPid(x, w) == pid && XGetWindowAttributes(x, w, &a) != 0 && a.map_state == IsViewable)
      found.push_back(w);
  };
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &n) == 0)
    return found;
  for (unsigned int i = 0; i < n; ++i) {
    visit(children[i]);
    Window *inner = nullptr;
    unsigned int m = 0;
    if (XQueryTree(x, children[i], &root, &parent, &inner, &m) != 0) {
      for (unsigned int j = 0; j < m; ++j)
        visit(inner[j]);
      if (inner != nullptr)
        XFree(inner);
    }
  }
  if (children != nullptr)
    XFree(children);
  return found;
}

std::optional<Pixels> Read(Display *x, Window w) {
  XWindowAttributes a;
  if (XGetWindowAttributes(x, w, &a) == 0 || a.width < 2 || a.height < 2)
    return std::nullopt;
  XImage *image = XGetImage(x, w, 0, 0, static_cast<unsigned>(a.width),
                            static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (image == nullptr)
    return std::nullopt;
  long white = 0, other = 0;
  for (int row = 0; row < a.height; ++row)
    for (int col = 0; col < a.width; ++col)
      ((XGetPixel(image, col, row) & 0xffffffUL) == 0xffffffUL ? white : other) += 1;
  XDestroyImage(image);
  const double all = static_cast<double>(white + other);
  return Pixels{static_cast<double>(white) / all, static_cast<double>(other) / all};
}

// Starts the viewer with args and watches its windows until the picture is seen
// (or, with no file, the window), or 10 s have passed.
Sighting Watch(Display *x, const std::vector<std::string> &args, bool wantPicture) {
  std::vector<char *> argv;
  argv.reserve(args.size() + 1);
  for (const std::string &a : args)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = Clock::now();
  pid_t pid = 0;
  Sighting seen;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    return seen;
  const auto since = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  while (since() < 10.0 && (seen.Painted < 0 || (wantPicture && seen.Picture < 0))) {
    for (Window w : WindowsOf(x, pid)) {
      const std::optional<Pixels> p = Read(x, w);
      if (!p)
        continue;
      if (seen.Painted < 0 && p->White > 0.9)
        seen.Painted = since();
      if (seen.Picture < 0 && p->White > 0.6 && p->NonWhite > 0.01)
        seen.Picture = since();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return seen;
}

void BM_FirstWindow(benchmark::State &state) {
  Display *x = XOpenDisplay(nullptr);
  if (x == nullptr) {
    state.SkipWithError("no X display (run under xvfb-run)");
    return;
  }
  XSetErrorHandler(IgnoreXErrors);
  const int n = static_cast<int>(state.range(0));
  // Settings of its own, so that no earlier run's recent files or sizes come in.
  const std::string config = (std::filesystem::temp_directory_path() /
                              ("psiview-bench-config-" + std::to_string(::getpid())))
                                 .string();
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // PSIVIEW_PROGRAM names another build's program to compare with this one.
  const char *other = std::getenv("PSIVIEW_PROGRAM");
  std::vector<std::string> args{other != nullptr ? std::string(other)
                                                 : std::string(PSIVIEW_BINARY_DIR) + "/app/psiview",
                                "--light"};
  if (n > 0)
    args.push_back(data.File(n));
  double painted = 0, picture = 0;
  for (auto _ : state) {
    const Sighting seen = Watch(x, args, n > 0);
    if (seen.Painted < 0 || (n > 0 && seen.Picture < 0)) {
      state.SkipWithError("the window was not seen within 10 s");
      break;
    }
    state.SetIterationTime(seen.Painted);
    painted += seen.Painted;
    picture += seen.Picture;
  }
  const double runs = static_cast<double>(state.iterations());
  if (runs > 0) {
    state.counters["window_ms"] = 1000.0 * painted / runs;
    if (n > 0)
      state.counters["picture_ms"] = 1000.0 * picture / runs;
  }
  std::filesystem::remove_all(config);
  XCloseDisplay(x);
}
// 0: the empty window; otherwise the n x n file given on the command line.
BENCHMARK(BM_FirstWindow)
    ->Arg(0)
    ->Arg(201)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
