// Frame times of the plot under Mesa (run under Xvfb): every plot kind on grids of
// 201^2, 1001^2 and 2001^2 points, in immediate mode and from vertex arrays, with
// glFinish inside the timed region so the rasteriser's work counts. Each pair of
// paths is first checked for identical pixels. Also: the lit surface from the lean
// arrays against the whole ones they replaced, and frames while moving (thinned as
// MotionDetail chooses) against the still frame.
#include "colormap/Palettes.h"
#include "glview/MotionDetail.h"
#include "plot/PlotArrays.h"
#include "plot/PlotLattice.h"
#include "plot/PlotLights.h"
#include "plot/PlotRenderer.h"
#include "plot/SurfacePair.h"
#include "plot/SurfaceStrips.h"
#include "render/GlEngine.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/ViewerTransform.h"

#include <GL/gl.h>
#include <QGuiApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace psiview;

namespace {

constexpr int kWidth = 673, kHeight = 470; // the viewer's default window

struct BenchGrid {
  GridParam Grid;
  CellArray Cells;
  explicit BenchGrid(int n)
      : Grid(-10, 10, n, -10, 10, n, 0, 0, 0), Cells(CellArray::Allocate(n, n)) {
    for (int ix = 0; ix < n; ++ix)
      for (int iy = 0; iy < n; ++iy) {
        const double x = Grid.GetXmin() + Grid.GetDx() * ix, y = Grid.GetYmin() + Grid.GetDy() * iy;
        const float v =
            static_cast<float>(std::exp(-0.02 * (x * x + y * y)) * std::cos(x) * std::sin(0.7 * y));
        Cells[ix][iy] = {v, PaletteColor(1, v, 1.0, -1.0)};
      }
  }
  PlotView View(std::int16_t kind) const {
    PlotView v;
    v.Grid = &Grid;
    v.Cells = &Cells;
    v.ScaleFactor = 6;
    v.PlotKind = kind;
    v.PaletteKind = 1;
    v.Range.XFrom = v.Range.YFrom = -10;
    v.Range.XTo = v.Range.YTo = 10;
    v.Range.Index = {0, Grid.GetNx() - 1, 0, Grid.GetNy() - 1};
    v.ZMin = -6;
    v.ZMax = 6;
    return v;
  }
};

// The surface arrays as they were before the lean ones, as a contender: every
// vertex held whole (position, colour c / 255, normal: 36 bytes), built once.
class WholeSurfaceArrays {
public:
  void Build(const PlotView &view) {
    const LatticeRange cols = SurfaceColumns(view), rows = SurfaceRows(view);
    const PlotCoordinates at(view);
    const CellArray &cells = *view.Cells;
    for (std::int64_t iy = rows.From; !cols.Empty() && iy <= rows.To; iy += rows.Step) {
      for (std::int64_t ix = cols.From; ix <= cols.To; ix += cols.Step) {
        if (!IsWholePair(at, cells, ix, iy, cols.Step)) {
          End();
          continue;
        }
        const SurfacePair p = MakeSurfacePair(at, cells, ix, iy, cols.Step);
        Push(p.Low, p.LowColor, p.Normal);
        Push(p.High, p.HighColor, p.Normal);
        last_ = p.Normal;
      }
      End();
    }
  }
  void Draw(const PlotView &view) const {
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), vertices_.data()->Position);
    glColorPointer(3, GL_FLOAT, sizeof(Vertex), vertices_.data()->Color);
    glNormalPointer(GL_FLOAT, sizeof(Vec3), normals_.data());
    for (std::size_t i = 0; i < firsts_.size(); ++i)
      glDrawArrays(GL_QUAD_STRIP, firsts_[i], counts_[i]);
    glPopClientAttrib();
    glNormal3f(last_.x, last_.y, last_.z);
    render::GlEngine gl;
    DrawFrameBox(gl, view, PlotColors{}.Frame);
  }
  std::size_t MemoryBytes() const {
    return vertices_.capacity() * sizeof(Vertex) + normals_.capacity() * sizeof(Vec3) +
           (firsts_.capacity() + counts_.capacity()) * sizeof(GLint);
  }

private:
  struct Vertex {
    GLfloat Position[3];
    GLfloat Color[3];
  };
  void Push(const Vec3 &p, const ColorRGB &c, const Vec3 &n) {
    vertices_.push_back({{p.x, p.y, p.z}, {c.R / 255.0f, c.G / 255.0f, c.B / 255.0f}});
    normals_.push_back(n);
  }
  void End() {
    if (vertices_.size() > start_) {
      firsts_.push_back(static_cast<GLint>(start_));
      counts_.push_back(static_cast<GLsizei>(vertices_.size() - start_));
    }
    start_ = vertices_.size();
  }
  std::vector<Vertex> vertices_;
  std::vector<Vec3> normals_;
  std::vector<GLint> firsts_;
  std::vector<GLsizei> counts_;
  std::size_t start_ = 0;
  Vec3 last_;
};

// Released in main while the GUI application still exists.
std::unique_ptr<GlTestContext> context;

GlTestContext *Context() {
  if (!context)
    context = [] {
      auto c = std::make_unique<GlTestContext>();
      if (!c->Create(kWidth, kHeight)) {
        std::fprintf(stderr, "no GL context: %s\n", c->Error().c_str());
        return std::unique_ptr<GlTestContext>();
      }
      SetupViewerProjection(kWidth, kHeight);
      SetupViewerLighting(0.5f);
      SetupPlotLights();
      return c;
    }();
  return context.get();
}

const BenchGrid &Grid(int n) {
  static std::map<int, std::unique_ptr<BenchGrid>> grids;
  auto &g = grids[n];
  if (!g)
    g = std::make_unique<BenchGrid>(n);
  return *g;
}

// One frame as the viewer draws it: clear, camera, scene (the overlay is the
// same in both paths and left out), finished.
void BeginFrame(float phi) {
  BeginViewerFrame();
  PlaceViewerCamera();
  glRotatef(phi, 0, 1, 0);
  glRotatef(-60, 1, 0, 0);
  glNormal3f(0, 0, 1);
}

void Frame(const PlotView &view, RenderPath path, PlotArrays &arrays, float phi) {
  BeginFrame(phi);
  render::GlEngine gl;
  DrawScene(gl, view, path, arrays);
  glFinish();
}

bool SamePixels(const PlotView &view) {
  PlotArrays arrays;
  Frame(view, RenderPath::Immediate, arrays, 25);
  const auto a = Context()->ReadPixels();
  Frame(view, RenderPath::Arrays, arrays, 25);
  return a == Context()->ReadPixels();
}

void BM_Frame(benchmark::State &state) {
  if (Context() == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  const auto kind = static_cast<std::int16_t>(state.range(1));
  const auto path = state.range(2) == 0 ? RenderPath::Immediate : RenderPath::Arrays;
  const PlotView view = Grid(n).View(kind);
  if (path == RenderPath::Arrays && !SamePixels(view)) {
    state.SkipWithError("array frame differs from the immediate frame");
    return;
  }
  PlotArrays arrays;
  Frame(view, path, arrays, 25); // builds the arrays once, outside the timing
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Frame(view, path, arrays, 25);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
  }
  static const char *kinds[] = {"points", "lines", "surface", "impulses"};
  state.SetLabel(std::string(kinds[kind]) +
                 (path == RenderPath::Arrays ? " arrays" : " immediate"));
}

// Free rotation: the angle moves by a step each frame; nothing is rebuilt.
void BM_Spin(benchmark::State &state) {
  if (Context() == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  const auto path = state.range(1) == 0 ? RenderPath::Immediate : RenderPath::Arrays;
  const PlotView view = Grid(static_cast<int>(state.range(0))).View(2);
  PlotArrays arrays;
  float phi = 0;
  Frame(view, path, arrays, phi);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    phi += 2.5f;
    Frame(view, path, arrays, phi);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(path == RenderPath::Arrays ? "surface spin arrays" : "surface spin immediate");
}

// The lit surface from the lean arrays (the program's) against the whole ones they
// replaced, in one run; both first checked against the immediate pixels.
void BM_SurfaceArrays(benchmark::State &state) {
  if (Context() == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  const PlotView view = Grid(static_cast<int>(state.range(0))).View(2);
  const bool whole = state.range(1) == 1;
  PlotArrays lean;
  WholeSurfaceArrays old;
  if (whole)
    old.Build(view);
  render::GlEngine gl;
  auto frame = [&] {
    BeginFrame(25);
    if (whole)
      old.Draw(view);
    else
      DrawScene(gl, view, RenderPath::Arrays, lean);
    glFinish();
  };
  PlotArrays immediate;
  Frame(view, RenderPath::Immediate, immediate, 25);
  const auto expected = Context()->ReadPixels();
  frame();
  if (Context()->ReadPixels() != expected) {
    state.SkipWithError("array frame differs from the immediate frame");
    return;
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
  }
  const double points = static_cast<double>(view.Cells->Size());
  state.counters["bytes_per_point"] =
      static_cast<double>(whole ? old.MemoryBytes() : lean.MemoryBytes()) / points;
  state.SetLabel(whole ? "surface whole arrays" : "surface lean arrays");
}

// A frame's expansion of the lean surface's batches on one thread, no GL.
void BM_SurfaceExpand(benchmark::State &state) {
  const PlotView view = Grid(static_cast<int>(state.range(0))).View(2);
  SurfaceStrips strips;
  strips.Build(view);
  std::vector<SurfaceStrips::LitVertex> vertices(strips.BatchVertices());
  std::vector<SurfaceStrips::Strip> runs;
  for (auto _ : state)
    for (std::size_t b = 0; b < strips.BatchCount(); ++b)
      benchmark::DoNotOptimize(strips.ExpandBatch(b, vertices.data(), runs));
}

double FrameMs(const PlotView &view, PlotArrays &arrays, float phi) {
  const auto start = std::chrono::steady_clock::now();
  Frame(view, RenderPath::Arrays, arrays, phi);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Frames while the view turns, the lattice thinned as MotionDetail chooses from the
// frames drawn (in arrays of their own, as the main window keeps them), against the
// full still frame of the same grid in the same run. The thinning is learnt first.
void BM_MovingFrame(benchmark::State &state) {
  if (Context() == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  const auto kind = static_cast<std::int16_t>(state.range(1));
  const PlotView still = Grid(static_cast<int>(state.range(0))).View(kind);
  PlotArrays full, moving;
  FrameMs(still, full, 25); // builds
  std::vector<double> fullMs(3);
  for (double &ms : fullMs)
    ms = FrameMs(still, full, 25);
  std::sort(fullMs.begin(), fullMs.end());
  MotionDetail detail;
  float phi = 25;
  auto movingFrame = [&] {
    const int thinning = detail.Thinning();
    PlotView view = still;
    view.Step = thinning;
    phi += 1;
    const double ms = FrameMs(view, thinning > 1 ? moving : full, phi);
    detail.FrameTook(ms, thinning);
    return ms;
  };
  for (int i = 0, same = 0, last = 0; i < 60 && same < 5; ++i) {
    movingFrame();
    same = detail.Thinning() == last ? same + 1 : 0;
    last = detail.Thinning();
  }
  double sum = 0;
  for (auto _ : state) {
    const double ms = movingFrame();
    sum += ms;
    state.SetIterationTime(ms * 1e-3);
  }
  const double mean = sum / static_cast<double>(state.iterations());
  state.counters["thinning"] = detail.Thinning();
  state.counters["full_ms"] = fullMs[1];
  state.counters["ratio"] = mean / fullMs[1];
  static const char *kinds[] = {"points", "lines", "surface", "impulses"};
  state.SetLabel(std::string(kinds[kind]) + " moving");
}

void FrameArgs(benchmark::internal::Benchmark *b) {
  for (int n : {201, 1001, 2001})
    for (int kind = 0; kind <= 3; ++kind)
      for (int path = 0; path <= 1; ++path)
        b->Args({n, kind, path});
}

BENCHMARK(BM_Frame)->Apply(FrameArgs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceArrays)
    ->ArgsProduct({{1001, 2001}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovingFrame)
    ->ArgsProduct({{1001, 2001}, {0, 2}})
    ->MinTime(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceExpand)->Arg(1001)->Arg(2001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spin)->Args({1001, 0})->Args({1001, 1})->UseManualTime()->Unit(
    benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  context.reset();
  return 0;
}
