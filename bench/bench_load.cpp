// Load times of generated data files: the fast reader against the stream reader and
// a plain fast_float reader in the same run, and the whole load when the plot and
// colour code is present.
#include "gen/BenchData.h"

#include "grid/CoordinateCheck.h"
#include "grid/CoordinateSample.h"
#include "grid/GridSources.h"
#include "grid/HeaderScan.h"
#include "grid/ParallelTasks.h"
#include "grid/UsableCpus.h"
#include "grid/ValueLoader.h"

#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace psiview;

#if __has_include("plot/DisplayWindow.h") && __has_include(                                        \
                                                 "plot/ValueScale.h") &&                           \
                                                 __has_include("colormap/ColorCells.h") &&         \
                                                               __has_include("plot/Quantity.h")
#define PSIVIEW_BENCH_ROAD 1
#include "colormap/ColorCells.h"
#include "plot/DisplayWindow.h"
#include "plot/Quantity.h"
#include "plot/ValueScale.h"
#endif

namespace {

BenchData &Data() {
  static BenchData data;
  return data;
}

// Keeps the calling thread (and the threads it starts) on the first `cpus` CPUs of its
// affinity mask while it lives, as `taskset` would (0: the whole mask). The readers
// size their threads by the mask, so contenders on all and on two CPUs run in one
// program run, interleaved.
class CpuLimit {
public:
  explicit CpuLimit(std::int64_t cpus) {
    if (cpus <= 0 || ::sched_getaffinity(0, sizeof saved_, &saved_) != 0)
      return;
    cpu_set_t few;
    CPU_ZERO(&few);
    for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < cpus; ++cpu)
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &few);
        ++kept;
      }
    limited_ = ::sched_setaffinity(0, sizeof few, &few) == 0;
  }
  ~CpuLimit() {
    if (limited_)
      ::sched_setaffinity(0, sizeof saved_, &saved_);
  }
  CpuLimit(const CpuLimit &) = delete;
  CpuLimit &operator=(const CpuLimit &) = delete;

private:
  cpu_set_t saved_{};
  bool limited_ = false;
};

// Arguments: n (the n x n file), then the CPUs to run on (0: all).
template <class Loader> void Load(benchmark::State &state, Loader loader) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = Data().File(n);
  const CpuLimit cpus(state.range(1));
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

// The fast reader as a load calls it, without and with the coordinate sample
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

// CPU time of all the process's threads, in ms.
double ProcessCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

// The complex file of x y density re im read as one complex value (columns 4 and 5 in
// the same pass) and, for the same file, as the real column 4 alone. Arguments: n, CPUs.
// The counter all_cpu_ms is the CPU time of all threads per load (the CPU column has
// the calling thread's only): the work done, less shaken by other programs than the
// wall time.
void LoadComplexFile(benchmark::State &state, ValueColumns columns, bool shown = false) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = Data().ComplexFile(n);
  const CpuLimit cpus(state.range(1));
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    CellArray cells;
    const LoadReport r = LoadValues(path, 2, columns, 5, n, n, cells, 0);
#ifdef PSIVIEW_BENCH_ROAD
    if (shown)
      ApplyQuantity(cells, ComplexQuantity::Abs2);
#endif
    if (!r.Complete())
      state.SkipWithError("incomplete load");
    benchmark::DoNotOptimize(cells.Data());
  }
  state.counters["all_cpu_ms"] =
      benchmark::Counter(ProcessCpuMs() - cpuBefore, benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_LoadComplex(benchmark::State &state) {
  LoadComplexFile(state, {4, 5});
}
#ifdef PSIVIEW_BENCH_ROAD
// With the density worked out into the cells' values, as the load road does.
void BM_LoadComplexShown(benchmark::State &state) {
  LoadComplexFile(state, {4, 5}, true);
}
BENCHMARK(BM_LoadComplexShown)->Args({2001, 0})->Unit(benchmark::kMillisecond);
#endif
void BM_LoadComplexAsReal(benchmark::State &state) {
  LoadComplexFile(state, 4);
}

// The plain reader the fast one is measured against: the bench file mapped, split at
// line feeds into one chunk per usable CPU, each chunk read in one pass (blanks and the
// unused columns skipped, the value column through fast_float into the thread's own
// vector), then the values copied into freshly allocated cells as LoadValues lays
// them out, the pages of each thread's slice faulted in by that thread as LoadValues
// does. It trusts the file: no grammar, no markers, no ranges, no stop line.
CellArray PlainLoad(const std::string &path, int headerLines, int column, int perPoint, int nx,
                    int ny) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  struct stat st {};
  ::fstat(fd, &st);
  const auto size = static_cast<std::size_t>(st.st_size);
  void *map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  const char *const begin = static_cast<const char *>(map);
  const char *const fileEnd = begin + size;
  const char *data = begin;
  for (int i = 0; i < headerLines; ++i)
    data = static_cast<const char *>(std::memchr(data, '\n', fileEnd - data)) + 1;
  const unsigned threads = UsableCpus();
  std::vector<const char *> cuts{data};
  for (unsigned i = 1; i < threads; ++i) {
    const char *at = data + (fileEnd - data) * i / threads;
    at = std::max(at, cuts.back());
    const void *feed = std::memchr(at, '\n', fileEnd - at);
    cuts.push_back(feed != nullptr ? static_cast<const char *>(feed) + 1 : fileEnd);
  }
  cuts.push_back(fileEnd);
  CellArray cells = CellArray::Allocate(nx, ny);
  std::vector<std::vector<float>> values(threads);
  const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; };
  RunTasks(threads, [&](std::size_t t) {
    const std::size_t bytes = cells.Size() * sizeof(GridCell);
    auto *base = reinterpret_cast<volatile char *>(cells.Data());
    for (std::size_t b = bytes * t / threads; b < bytes * (t + 1) / threads; b += 4096)
      base[b] = 0;
    const char *p = cuts[t];
    const char *end = cuts[t + 1];
    std::vector<float> &out = values[t];
    out.reserve(static_cast<std::size_t>(end - p) / 8 / perPoint + 16); // never outgrown
    for (;;) {
      for (int col = 1; col <= perPoint; ++col) {
        while (p < end && blank(*p))
          ++p;
        if (p == end)
          return;
        if (col == column) {
          float v = 0.0f;
          p = fast_float::from_chars(p, end, v).ptr;
          out.push_back(v);
        } else {
          while (p < end && !blank(*p))
            ++p;
        }
      }
    }
  });
  std::vector<std::size_t> first(threads + 1, 0);
  for (unsigned t = 0; t < threads; ++t)
    first[t + 1] = first[t] + values[t].size();
  RunTasks(threads, [&](std::size_t t) {
    GridCell *cell = cells.Data();
    const std::size_t n =
        std::min(values[t].size(), cells.Size() - std::min(cells.Size(), first[t]));
    std::size_t ix = first[t] % nx, iy = first[t] / nx;
    for (std::size_t j = 0; j < n; ++j) {
      cell[ix * ny + iy].Value = values[t][j];
      if (++ix == static_cast<std::size_t>(nx)) {
        ix = 0;
        ++iy;
      }
    }
  });
  ::munmap(map, size);
  ::close(fd);
  return cells;
}

void BM_LoadValuesPlain(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = Data().File(n);
  {
    // The contenders read the same values, bit for bit.
    CellArray fast;
    LoadValues(path, 2, 3, 3, n, n, fast);
    const CellArray plain = PlainLoad(path, 2, 3, 3, n, n);
    if (std::memcmp(fast.Data(), plain.Data(), fast.Size() * sizeof(GridCell)) != 0)
      state.SkipWithError("the plain reader's values differ from LoadValues'");
  }
  const CpuLimit cpus(state.range(1));
  for (auto _ : state) {
    const CellArray cells = PlainLoad(path, 2, 3, 3, n, n);
    benchmark::DoNotOptimize(cells.Data());
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

BENCHMARK(BM_LoadValues)
    ->Args({201, 0})
    ->Args({1001, 0})
    ->Args({2001, 0})
    ->Args({2001, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadValuesPlain)->Args({2001, 0})->Args({2001, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadComplexAsReal)->Args({2001, 0})->Args({2001, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadComplex)->Args({2001, 0})->Args({2001, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadValuesFrom)->Arg(2001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadValuesFromSampled)->Arg(2001)->Unit(benchmark::kMillisecond);
// One thread whatever the CPUs; the 2001^2 file on two, beside the others' two-CPU runs.
BENCHMARK(BM_LoadValuesStream)
    ->Args({201, 0})
    ->Args({1001, 0})
    ->Args({2001, 2})
    ->Unit(benchmark::kMillisecond);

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
