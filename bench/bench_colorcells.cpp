// ColorCells against the plain reference loop, per palette, on 2001 x 2001 grids, with
// and without a progress counting the cells painted; and the spectral tables against
// the exact palettes on ten million random values.
#include "colormap/ColorCells.h"
#include "colormap/Palettes.h"
#include "colormap/SpectralTables.h"
#include "grid/UsableCpus.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <thread>
#include <vector>

using namespace psiview;

namespace {

constexpr std::int32_t kSide = 2001;

// Grid 0, a wave packet with a ripple: every value distinct enough that no colour is
// reused by accident, spanning [-1, 1]. Grid 1, the load benchmark's Psi = x y
// exp(-(x^2 + y^2) / 2) over [-5, 5]^2, spanning about [-0.18, 0.18].
CellArray MakeGrid(int which) {
  CellArray c = CellArray::Allocate(kSide, kSide);
  for (std::int32_t ix = 0; ix < kSide; ++ix)
    for (std::int32_t iy = 0; iy < kSide; ++iy) {
      double v;
      if (which == 0) {
        const double x = (ix - 1000) / 100.0, y = (iy - 1000) / 100.0;
        v = std::exp(-(x * x + y * y) / 50.0) * std::cos(3 * x + 2 * y);
      } else {
        const double x = -5.0 + ix * 0.005, y = -5.0 + iy * 0.005;
        v = x * y * std::exp(-(x * x + y * y) / 2.0);
      }
      c[ix][iy].Value = static_cast<float>(v);
    }
  return c;
}

const CellArray &Grid(int which = 0) {
  static const CellArray grids[2] = {MakeGrid(0), MakeGrid(1)};
  return grids[which];
}

// The heights span -6..6 as the viewer's default scale makes them.
ColorParams Params(std::int16_t kind, int grid = 0) {
  ColorParams p;
  p.Window = {0, kSide - 1, 0, kSide - 1};
  const double peak = grid == 0 ? 1.0 : std::exp(-1.0); // grid 1 peaks at x = y = 1
  p.ScaleFactor = 6.0 / peak;
  p.ZMin = -6.0;
  p.ZMax = 6.0;
  p.PaletteKind = kind;
  return p;
}

bool SameColours(const CellArray &a, const CellArray &b) {
  for (std::size_t i = 0; i < a.Size(); ++i)
    if (!(a.Data()[i].Color == b.Data()[i].Color))
      return false;
  return true;
}

CellArray Copy(const CellArray &from) {
  CellArray cells = CellArray::Allocate(from.Nx(), from.Ny());
  std::memcpy(cells.Data(), from.Data(), from.Size() * sizeof(GridCell));
  return cells;
}

// range(0): palette kind; range(1): thread count, 0 for one per core; range(2): grid.
void BM_ColorCells(benchmark::State &state) {
  const auto kind = static_cast<std::int16_t>(state.range(0));
  const auto threads = static_cast<unsigned>(state.range(1));
  const int grid = static_cast<int>(state.range(2));
  CellArray cells = Copy(Grid(grid));
  for (auto _ : state) {
    ColorCells(cells, Params(kind, grid), threads);
    benchmark::DoNotOptimize(cells.Data());
  }
  CellArray reference = Copy(Grid(grid));
  ColorCellsPlain(reference, Params(kind, grid));
  if (!SameColours(cells, reference))
    state.SkipWithError("ColorCells and ColorCellsPlain differ");
}

// BM_ColorCells with a progress that another thread could follow, as the window's
// colourings have: the same arguments, the same bytes.
void BM_ColorCellsProgress(benchmark::State &state) {
  const auto kind = static_cast<std::int16_t>(state.range(0));
  const auto threads = static_cast<unsigned>(state.range(1));
  const int grid = static_cast<int>(state.range(2));
  CellArray cells = Copy(Grid(grid));
  for (auto _ : state) {
    ColorProgress progress;
    ColorCells(cells, Params(kind, grid), threads, &progress);
    benchmark::DoNotOptimize(progress.CellsDone.load());
    benchmark::DoNotOptimize(cells.Data());
  }
  CellArray reference = Copy(Grid(grid));
  ColorCellsPlain(reference, Params(kind, grid));
  if (!SameColours(cells, reference))
    state.SkipWithError("ColorCells with a progress and ColorCellsPlain differ");
}

// The temperature colouring as it was before the table: the formula per cell with the
// 81 lead factors hoisted, rows spread over one thread per core, the last colour
// reused when the height repeats. The contender the table is measured against.
void BM_ColorCellsFormula(benchmark::State &state) {
  CellArray cells = Copy(Grid(0));
  const ColorParams p = Params(4, 0);
  const PlanckLeadTable leads = MakePlanckLeads();
  for (auto _ : state) {
    const unsigned n = UsableCpus();
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < n; ++t)
      workers.emplace_back([&, t] {
        for (std::int32_t ix = kSide * t / n; ix < static_cast<std::int32_t>(kSide * (t + 1) / n);
             ++ix) {
          double previous = std::numeric_limits<double>::quiet_NaN();
          ColorRGB colour;
          for (std::int32_t iy = 0; iy < kSide; ++iy) {
            const double h = CellHeight(cells[ix][iy].Value, p);
            if (h != previous)
              colour = PaletteTemperatureWithLeads(h, p.ZMax, p.ZMin, leads);
            previous = h;
            cells[ix][iy].Color = colour;
          }
        }
      });
  }
  CellArray reference = Copy(Grid(0));
  ColorCellsPlain(reference, p);
  if (!SameColours(cells, reference))
    state.SkipWithError("the formula loop and ColorCellsPlain differ");
}

// Ten million random values over several ranges (a tenth beyond the ends, half of
// them single-precision heights), spread over the cores: the tabled palettes against
// the exact ones. Counters: values that differ (must be 0) and the share the table
// answered without the formula.
void BM_SpectralTablesExact(benchmark::State &state) {
  const auto kind = static_cast<std::int16_t>(state.range(0));
  constexpr std::int64_t kValues = 10'000'000;
  const double ranges[][2] = {{-6, 6}, {0, 36}, {-1e-3, 2e-3}, {1e6, 1e6 + 3}, {5, -5}};
  const PlanckLeadTable leads = MakePlanckLeads();
  std::atomic<std::int64_t> differ{0}, fromTable{0};
  for (auto _ : state) {
    const unsigned n = UsableCpus();
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < n; ++t)
      workers.emplace_back([&, t] {
        std::mt19937_64 random(99 + t);
        std::int64_t bad = 0, hits = 0;
        for (const auto &r : ranges) {
          const double lower = r[0], upper = r[1], span = upper - lower;
          std::uniform_real_distribution<double> spread(lower - 0.05 * span, upper + 0.05 * span);
          const SpectralPalette tabled(kind, upper, lower);
          for (std::int64_t i = t; i < kValues / 5; i += n) {
            double v = spread(random);
            if (i % 2)
              v = static_cast<float>(v);
            ColorRGB c;
            if (kind == 4) {
              const double k = (v - lower) * 10000.0 / (upper - lower) + 1000.0;
              hits += TemperatureChannelTable().Bytes(k, c);
              bad += !(tabled(v) == PaletteTemperatureWithLeads(v, upper, lower, leads));
            } else {
              const double l = (v - lower) * 400.0 / (upper - lower) + 380.0;
              hits += WavelengthChannelTable().Bytes(l, c);
              bad += !(tabled(v) == PaletteWavelength(v, upper, lower));
            }
          }
        }
        differ += bad;
        fromTable += hits;
      });
  }
  state.counters["differ"] = static_cast<double>(differ.load());
  state.counters["from_table"] = static_cast<double>(fromTable.load()) / kValues;
  if (differ.load() != 0)
    state.SkipWithError("a tabled colour differs from the exact palette");
}

void BM_ColorCellsPlain(benchmark::State &state) {
  const auto kind = static_cast<std::int16_t>(state.range(0));
  CellArray cells = CellArray::Allocate(kSide, kSide);
  std::memcpy(cells.Data(), Grid().Data(), Grid().Size() * sizeof(GridCell));
  for (auto _ : state) {
    ColorCellsPlain(cells, Params(kind));
    benchmark::DoNotOptimize(cells.Data());
  }
}

} // namespace

BENCHMARK(BM_ColorCells)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0}, {0}})
    ->Args({3, 0, 1}) // the spectral tables on the load benchmark's grid
    ->Args({4, 0, 1})
    ->Args({4, 1, 0}) // the table alone, on one thread
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ColorCellsProgress)
    ->ArgsProduct({{0, 4, 5}, {0}, {0}})
    ->Args({4, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ColorCellsFormula)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColorCellsPlain)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpectralTablesExact)
    ->Arg(3)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
