// Load times of generated data files: the fast reader against the stream reader in
// the same run, and the whole load when the plot and colour code is present.
#include "gen/BenchData.h"

#include "grid/CoordinateCheck.h"
#include "grid/CoordinateSample.h"
#include "grid/GridSources.h"
#include "grid/HeaderScan.h"
#include "grid/ValueLoader.h"

#include <benchmark/benchmark.h>

using namespace psiview;

#if __has_include("plot/DisplayWindow.h") && __has_include("plot/ValueScale.h") &&                 \
                                                           __has_include("colormap/ColorCells.h")
#define PSIVIEW_BENCH_ROAD 1
#include "colormap/ColorCells.h"
#include "plot/DisplayWindow.h"
#include "plot/ValueScale.h"
#endif

namespace {

BenchData &Data() {
  static BenchData data;
  return data;
}

template <class Loader> void Load(benchmark::State &state, Loader loader) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = Data().File(n);
  for (auto _ : state) {
    CellArray cells;
    const LoadReport r = loader(path, 2, 3, 3, n, n, cells, 0);
    if (!r.Complete())
      state.SkipWithError("incomplete load");
    benchmark::DoNotOptimize(cells.Data());
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_LoadValues(benchmark::State &state) {
  Load(state, LoadValues);
}
void BM_LoadValuesStream(benchmark::State &state) {
  Load(state, LoadValuesStream);
}

// The fast reader as the load road calls it, without and with the coordinate sample
// (columns 1 and 2 of the rows' and columns' first and last points) and its check
// against the grid.
void LoadFrom(benchmark::State &state, bool sampled) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = Data().File(n);
  const GridParam grid = ParseHeaderGrid(path);
  for (auto _ : state) {
    const ChunkFile file(path);
    CellArray cells = CellArray::Allocate(n, n);
    CoordinateSample sample = sampled ? CoordinateSample::For(n, n) : CoordinateSample();
    const LoadReport r = LoadValuesFrom(file, 2, 3, 3, cells, 0, sampled ? &sample : nullptr);
    if (!r.Complete() || (sampled && !CheckCoordinates(sample, grid, path).empty()))
      state.SkipWithError("incomplete load or coordinates off the grid");
    benchmark::DoNotOptimize(cells.Data());
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_LoadValuesFrom(benchmark::State &state) {
  LoadFrom(state, false);
}
void BM_LoadValuesFromSampled(benchmark::State &state) {
  LoadFrom(state, true);
}

BENCHMARK(BM_LoadValues)->Arg(201)->Arg(1001)->Arg(2001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadValuesFrom)->Arg(2001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadValuesFromSampled)->Arg(2001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadValuesStream)->Arg(201)->Arg(1001)->Arg(2001)->Unit(benchmark::kMillisecond);

#ifdef PSIVIEW_BENCH_ROAD
// Scan, grid, window, values, extremes and uniform colours, as the load command runs.
void BM_LoadFile(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = Data().File(n);
  for (auto _ : state) {
    const auto info = ScanHeader(path);
    const GridParam grid = ParseHeaderGrid(path);
    DisplayRange range;
    SetDisplayRange(range, grid, range.XFrom, range.XTo, range.YFrom, range.YTo);
    CellArray cells;
    const LoadReport r = LoadValues(path, info->HeaderLineCount, info->ColumnCount,
                                    info->ColumnCount, grid.nx, grid.ny, cells);
    const ValueExtremes extremes = FindValueRange(cells, range.Index);
    const HeightScale scale = UpdateScale(extremes, false, 6.0);
    ColorParams colours;
    colours.Window = range.Index;
    colours.ScaleFactor = scale.ScaleFactor;
    colours.ZMin = scale.ZMin;
    colours.ZMax = scale.ZMax;
    ColorCells(cells, colours);
    if (!r.Complete())
      state.SkipWithError("incomplete load");
    benchmark::DoNotOptimize(cells.Data());
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_LoadFile)->Arg(201)->Arg(1001)->Arg(2001)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
