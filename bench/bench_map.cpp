// The map view's costs (run under Xvfb): a whole-process batch snapshot of a
// 2001^2 map against numpy loadtxt + matplotlib imshow + savefig of the same file
// (skipped with a note when python3's numpy or matplotlib is missing); and frame
// times of the map while it is panned, at 2001^2 and 8001^2, with glFinish inside
// the timed region so the rasteriser's work counts.
#include "bench/gen/BenchData.h"
#include "map/MapRenderer.h"
#include "render/GlEngine.h"
#include "tests/support/GlTestContext.h"

#include <GL/gl.h>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

using namespace psiview;

namespace {

constexpr int kWidth = 673, kHeight = 470; // the viewer's default window

BenchData data;

// Debian's python3, where python3-numpy and python3-matplotlib install (a python3
// earlier on the PATH may be another one without them).
const char *const kPython = "/usr/bin/python3";

// Runs argv to its end; its wall time in seconds, or -1 when it failed.
double RunProcess(const std::vector<std::string> &args) {
  std::vector<char *> argv;
  argv.reserve(args.size() + 1);
  for (const std::string &a : args)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string OutPath(const char *name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

void BM_MapSnapshot(benchmark::State &state) {
  const std::string file = data.File(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const double s = RunProcess({std::string(PSIVIEW_BINARY_DIR) + "/app/psiview", "--snapshot",
                                 OutPath("bench-map.png"), "--map", "--palette", "4", file});
    if (s < 0) {
      state.SkipWithError("psiview --snapshot failed");
      return;
    }
    state.SetIterationTime(s);
  }
}

// The same picture as a physicist makes it with numpy and matplotlib: the file read
// by loadtxt, the Psi column as an n x n image, imshow with a colour bar, savefig.
const char *const kImshow = R"(
import sys
import numpy as np
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
n = int(sys.argv[2])
d = np.loadtxt(sys.argv[1])
z = d[:, 2].reshape(n, n)
fig = plt.figure(figsize=(6.73, 4.70), dpi=100)
plt.imshow(z, origin="lower", extent=(-5, 5, -5, 5), cmap="coolwarm", interpolation="nearest")
plt.colorbar(label="Psi")
plt.xlabel("x")
plt.ylabel("y")
plt.title(sys.argv[1].split("/")[-1])
fig.savefig(sys.argv[3])
)";

void BM_NumpyImshow(benchmark::State &state) {
  if (RunProcess({kPython, "-c", "import numpy, matplotlib"}) < 0) {
    state.SkipWithError("python3-numpy or python3-matplotlib is not installed: no contender");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  const std::string file = data.File(n);
  for (auto _ : state) {
    const double s =
        RunProcess({kPython, "-c", kImshow, file, std::to_string(n), OutPath("bench-imshow.png")});
    if (s < 0) {
      state.SkipWithError("the matplotlib script failed");
      return;
    }
    state.SetIterationTime(s);
  }
}

// An n x n grid with its cells coloured, without a file.
struct MapGrid {
  GridParam Grid;
  CellArray Cells;
  explicit MapGrid(int n) : Grid(-5, 5, n, -5, 5, n, 0, 0, 0), Cells(CellArray::Allocate(n, n)) {
    for (int ix = 0; ix < n; ++ix)
      for (int iy = 0; iy < n; ++iy) {
        const double x = -5 + 10.0 * ix / (n - 1), y = -5 + 10.0 * iy / (n - 1);
        const float v = static_cast<float>(x * y * std::exp(-(x * x + y * y) / 2));
        // A cheap grey: what the colours are does not change a frame's cost.
        const auto g = static_cast<std::uint8_t>(std::lround((v + 0.2f) / 0.4f * 255.0f));
        Cells[ix][iy] = {v, {g, g, g}};
      }
  }
  PlotView View() const {
    PlotView v;
    v.Grid = &Grid;
    v.Cells = &Cells;
    v.ScaleFactor = 30;
    v.PaletteKind = 4;
    v.Range.Index = {0, Grid.GetNx() - 1, 0, Grid.GetNy() - 1};
    v.ZMin = -6;
    v.ZMax = 6;
    return v;
  }
};

std::unique_ptr<GlTestContext> context;

void BM_MapPanFrame(benchmark::State &state) {
  if (!context) {
    context = std::make_unique<GlTestContext>();
    if (!context->Create(kWidth, kHeight)) {
      state.SkipWithError(context->Error().c_str());
      context.reset();
      return;
    }
  }
  GLint maxTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  const MapGrid grid(static_cast<int>(state.range(0)));
  const PlotView view = grid.View();
  MapPicture picture;
  picture.Update(view, {0, 0, 0, 255}, maxTexture);
  TextFont font; // no glyphs: the texts' cost is not the map's
  font.Advance.fill(8);
  font.Ascent = 12;
  font.Descent = 4;
  MapDrawing map;
  map.View = &view;
  map.Picture = &picture;
  map.Font = &font;
  map.Width = kWidth;
  map.Height = kHeight;
  map.Labels.Title = "bench.dat";
  map.Labels.BarName = "Psi";
  map.Frame = FitFrame(picture.Lattice().Extent(), kWidth, kHeight, RoomFor(font, map.Labels));
  map.Camera = FitCamera(picture.Lattice().Extent(), map.Frame);
  ZoomAbout(map.Camera, map.Frame, 300, 200, 2.0, 0, 1e300); // part of the map beyond the frame
  std::vector<std::unique_ptr<render::GlEngine>> tiles;
  std::vector<render::Engine *> engines;
  for (std::size_t k = 0; k < picture.Tiles().size(); ++k) {
    tiles.push_back(std::make_unique<render::GlEngine>());
    engines.push_back(tiles.back().get());
  }
  render::GlEngine gl;
  DrawMap(gl, map, engines); // the upload, once, as the window's first map frame
  glFinish();
  int k = 0;
  for (auto _ : state) {
    PanBy(map.Camera, (k++ % 20) < 10 ? 3 : -3, 1); // a drag back and forth
    const auto start = std::chrono::steady_clock::now();
    DrawMap(gl, map, engines);
    glFinish();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  tiles.clear();
}

BENCHMARK(BM_MapSnapshot)->Arg(2001)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumpyImshow)->Arg(2001)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapPanFrame)->Arg(2001)->Arg(8001)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  context.reset();
  return 0;
}
