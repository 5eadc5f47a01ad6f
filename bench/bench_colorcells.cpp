// ColorCells against the plain reference loop, per palette, on a 2001 x 2001 grid.
#include "colormap/ColorCells.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

namespace {

constexpr std::int32_t kSide = 2001;

// A wave packet with a ripple: every value distinct enough that no colour is reused
// by accident, spanning [-1, 1].
const CellArray &Grid() {
  static const CellArray cells = [] {
    CellArray c = CellArray::Allocate(kSide, kSide);
    for (std::int32_t ix = 0; ix < kSide; ++ix)
      for (std::int32_t iy = 0; iy < kSide; ++iy) {
        const double x = (ix - 1000) / 100.0, y = (iy - 1000) / 100.0;
        c[ix][iy].Value =
            static_cast<float>(std::exp(-(x * x + y * y) / 50.0) * std::cos(3 * x + 2 * y));
      }
    return c;
  }();
  return cells;
}

ColorParams Params(std::int16_t kind) {
  ColorParams p;
  p.Window = {0, kSide - 1, 0, kSide - 1};
  p.ScaleFactor = 6.0;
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

// range(0): palette kind; range(1): thread count, 0 for one per core.
void BM_ColorCells(benchmark::State &state) {
  const auto kind = static_cast<std::int16_t>(state.range(0));
  const auto threads = static_cast<unsigned>(state.range(1));
  CellArray cells = CellArray::Allocate(kSide, kSide);
  std::memcpy(cells.Data(), Grid().Data(), Grid().Size() * sizeof(GridCell));
  for (auto _ : state) {
    ColorCells(cells, Params(kind), threads);
    benchmark::DoNotOptimize(cells.Data());
  }
  CellArray reference = CellArray::Allocate(kSide, kSide);
  std::memcpy(reference.Data(), Grid().Data(), Grid().Size() * sizeof(GridCell));
  ColorCellsPlain(reference, Params(kind));
  if (!SameColours(cells, reference))
    state.SkipWithError("ColorCells and ColorCellsPlain differ");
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
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0}})
    ->Args({4, 1}) // the hoisting alone, on one thread
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ColorCellsPlain)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
