#include "colormap/ColorCells.h"

#include "colormap/Palettes.h"
#include "colormap/Spectral.h"
#include "colormap/SpectralTables.h"
#include "grid/ParallelTasks.h"
#include "grid/UsableCpus.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace psiview {

namespace {

// The lattice points from, from + step, ... up to `to` that lie in 0..count-1.
struct AxisWalk {
  std::int64_t First = 0;
  std::int64_t Count = 0;
  std::int64_t Step = 1;
  std::int32_t At(std::int64_t k) const { return static_cast<std::int32_t>(First + k * Step); }
};

AxisWalk MakeWalk(std::int32_t from, std::int32_t to, std::int32_t step, std::int32_t count) {
  AxisWalk w;
  w.Step = std::max<std::int32_t>(step, 1);
  std::int64_t first = from;
  if (first < 0) // skip lattice points left of the array, keeping the phase
    first += ((-first + w.Step - 1) / w.Step) * w.Step;
  const std::int64_t last = std::min<std::int64_t>(to, std::int64_t{count} - 1);
  w.First = first;
  w.Count = first > last ? 0 : (last - first) / w.Step + 1;
  return w;
}

// What the palette needs that does not depend on the value, made once per call. The
// spectral palettes come from their tables, with the same bytes as PaletteColor.
class CellPainter {
public:
  explicit CellPainter(const ColorParams &p) : p_(p) {
    const bool spectral =
        p.PaletteKind == PaletteKinds::Wavelength || p.PaletteKind == PaletteKinds::Temperature;
    if (!spectral)
      return;
    if (!p.Mapping.Active)
      spectral_.emplace(p.PaletteKind, p.ZMax, p.ZMin);
    else if (!IsMarked(p.Mapping, p.Mapping.Lo)) // a placeable range
      spectral_.emplace(p.PaletteKind, MappedUpper(p.Mapping), MappedLower(p.Mapping));
  }

  // key: the height, or with an active mapping the displayed value (CellKey).
  ColorRGB operator()(double key) const {
    if (p_.Mapping.Active)
      return Mapped(key);
    if (spectral_)
      return (*spectral_)(key);
    return PaletteColor(p_.PaletteKind, key, p_.ZMax, p_.ZMin);
  }

  double CellKey(float value) const {
    return p_.Mapping.Active ? CellDatum(value, p_) : CellHeight(value, p_);
  }

private:
  ColorRGB Mapped(double value) const {
    const ColorMapping &m = p_.Mapping;
    if (IsMarked(m, value))
      return MarkColor(m);
    if (!spectral_)
      return MappedColor(m, p_.PaletteKind, value);
    return (*spectral_)(PaletteCoordinate(m, value));
  }

  const ColorParams &p_;
  std::optional<SpectralPalette> spectral_; // made before any worker thread needs it
};

// Cells painted between two reports to a progress: one shared atomic add per quarter
// million cells costs nothing against painting them.
constexpr std::int64_t kCellsPerReport = std::int64_t{1} << 18;

// Rows ix = walkX.At(k) for k in [kBegin, kEnd); each row is contiguous in memory.
// Neighbouring cells often share a height (flat regions, zeros), so the last colour
// is reused when the height repeats.
void PaintRows(CellArray &cells, const CellPainter &paint, const AxisWalk &wx, const AxisWalk &wy,
               std::int64_t kBegin, std::int64_t kEnd, ColorProgress *progress) {
  std::int64_t unreported = 0;
  for (std::int64_t k = kBegin; k < kEnd; ++k) {
    GridCell *row = cells[wx.At(k)];
    bool havePrevious = false;
    double previous = 0.0;
    ColorRGB colour;
    for (std::int64_t m = 0; m < wy.Count; ++m) {
      GridCell &cell = row[wy.At(m)];
      const double h = paint.CellKey(cell.Value);
      // NaN never equals itself, so it is simply evaluated every time.
      if (!havePrevious || h != previous) {
        colour = paint(h);
        previous = h;
        havePrevious = true;
      }
      cell.Color = colour;
    }
    if (progress != nullptr && (unreported += wy.Count) >= kCellsPerReport) {
      progress->CellsDone.fetch_add(unreported, std::memory_order_relaxed);
      unreported = 0;
    }
  }
  if (progress != nullptr && unreported > 0)
    progress->CellsDone.fetch_add(unreported, std::memory_order_relaxed);
}

unsigned ThreadCount(unsigned requested, std::int64_t rows, std::int64_t cellCount) {
  unsigned n = requested;
  if (n == 0) {
    // Starting a thread costs tens of microseconds: give each a worthwhile share.
    const std::int64_t perThread = 65536;
    n = cellCount / perThread < 2 ? 1
                                  : static_cast<unsigned>(std::clamp<std::int64_t>(
                                        cellCount / perThread, 1, UsableCpus()));
  }
  return static_cast<unsigned>(std::clamp<std::int64_t>(n, 1, std::max<std::int64_t>(rows, 1)));
}

} // namespace

double CellHeight(float value, const ColorParams &p) {
  const float d = p.ShowPsi2 ? value * value : value;
  const double h = static_cast<float>(d * p.ScaleFactor);
  if (p.ZMin <= p.ZMax)
    return std::clamp(h, p.ZMin, p.ZMax);
  return h;
}

double CellDatum(float value, const ColorParams &p) {
  return p.ShowPsi2 ? value * value : value;
}

double ColorProgress::Fraction() const {
  const std::int64_t total = CellsTotal.load(std::memory_order_relaxed);
  const std::int64_t done = CellsDone.load(std::memory_order_relaxed);
  if (total <= 0)
    return 0.0;
  return done >= total ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
}

std::int64_t CellsToColor(const CellArray &cells, const ColorParams &p) {
  if (!cells.IsAllocated())
    return 0;
  const IndexWindow &w = p.Window;
  return MakeWalk(w.IxFrom, w.IxTo, p.Step, cells.Nx()).Count *
         MakeWalk(w.IyFrom, w.IyTo, p.Step, cells.Ny()).Count;
}

void ColorCells(CellArray &cells, const ColorParams &p, unsigned threads, ColorProgress *progress) {
  if (!cells.IsAllocated())
    return;
  const IndexWindow &w = p.Window;
  const AxisWalk wx = MakeWalk(w.IxFrom, w.IxTo, p.Step, cells.Nx());
  const AxisWalk wy = MakeWalk(w.IyFrom, w.IyTo, p.Step, cells.Ny());
  if (progress != nullptr)
    progress->CellsTotal.store(wx.Count * wy.Count, std::memory_order_relaxed);
  if (wx.Count == 0 || wy.Count == 0)
    return;
  const CellPainter paint(p);
  const unsigned n = ThreadCount(threads, wx.Count, wx.Count * wy.Count);
  if (n == 1) {
    PaintRows(cells, paint, wx, wy, 0, wx.Count, progress);
    return;
  }
  RunTasks(n, [&](std::size_t t) {
    const std::int64_t begin = wx.Count * t / n, end = wx.Count * (t + 1) / n;
    PaintRows(cells, paint, wx, wy, begin, end, progress);
  });
}

void ColorCellsPlain(CellArray &cells, const ColorParams &p) {
  if (!cells.IsAllocated())
    return;
  const IndexWindow &w = p.Window;
  const AxisWalk wx = MakeWalk(w.IxFrom, w.IxTo, p.Step, cells.Nx());
  const AxisWalk wy = MakeWalk(w.IyFrom, w.IyTo, p.Step, cells.Ny());
  for (std::int64_t m = 0; m < wy.Count; ++m)
    for (std::int64_t k = 0; k < wx.Count; ++k) {
      GridCell &cell = cells[wx.At(k)][wy.At(m)];
      cell.Color = p.Mapping.Active
                       ? MappedColor(p.Mapping, p.PaletteKind, CellDatum(cell.Value, p))
                       : PaletteColor(p.PaletteKind, CellHeight(cell.Value, p), p.ZMax, p.ZMin);
    }
}

} // namespace psiview
