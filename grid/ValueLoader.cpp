// The fast value reader. A first pass counts the numbers of each chunk of the file
// (chunks split at whitespace, so no number is cut); the counts place every chunk's
// first number in its grid point and column, and a second pass converts each number
// as its column decides (float for the value, double for a skipped one), as the
// stream reader would. Missing-value markers are looked for only where the number
// grammar fails, so a file without them costs nothing extra. Each thread streams its range through
// its own buffer, so memory stays near the cell array's size whatever the file's.
#include "grid/ValueLoader.h"

#include "grid/ChunkFile.h"
#include "grid/CoordinateSample.h"
#include "grid/FileLines.h"
#include "grid/GridSources.h"
#include "grid/LoadShape.h"
#include "grid/LoadStep.h"
#include "grid/MissingValue.h"
#include "grid/NumberToken.h"
#include "grid/ParallelTasks.h"
#include "grid/UsableCpus.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace psiview {

namespace {

constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSingleThreadBytes = 1 << 20;
constexpr std::int64_t kMinChunkBytes = std::int64_t{256} * 1024;

struct Chunk {
  std::int64_t From = 0;
  std::int64_t To = 0;
  std::int64_t Tokens = 0;     // pass 1: numbers before the end or the first non-number
  bool Stopped = false;        // pass 1: met text that is not a number
  std::int64_t First = 0;      // global index of the chunk's first number
  std::int64_t Reached = 0;    // pass 2: global index of the first number not converted
  std::int64_t FailAt = kNone; // pass 2: index of a number that could not be read
  std::int64_t FailOffset = 0;
  std::int64_t End = 0;     // pass 2: offset just past the last byte looked at
  std::int64_t Missing = 0; // pass 2: markers met in the chosen column
  std::vector<char> Buffer;
};

unsigned ChunkCount(std::int64_t bytes, unsigned threads) {
  if (threads != 0)
    return threads;
  if (bytes < kSingleThreadBytes)
    return 1;
  return static_cast<unsigned>(std::clamp<std::int64_t>(bytes / kMinChunkBytes, 1, UsableCpus()));
}

// Maps the fresh pages of slice i of n of the cell array. Faulting them in from
// contiguous slices spares the converting pass, whose writes stride across the whole
// array, from contending for the same pages.
void Prefault(CellArray &cells, std::size_t i, std::size_t n) {
  const std::size_t bytes = cells.Size() * sizeof(GridCell);
  auto *base = reinterpret_cast<volatile char *>(cells.Data());
  for (std::size_t b = bytes * i / n; b < bytes * (i + 1) / n; b += 4096)
    base[b] = 0;
}

void CountChunk(const ChunkFile &file, Chunk &chunk, LoadControl *control) {
  file.ForEachPiece(chunk.From, chunk.To, chunk.Buffer,
                    [&](const char *p, const char *end, std::int64_t) {
                      // Cancelled: the later chunks are placed as behind a non-number.
                      if (LoadCancelled(control)) {
                        chunk.Stopped = true;
                        return false;
                      }
                      LoadAdvanced(control, end - p);
                      for (;;) {
                        while (p < end && IsStreamSpace(*p))
                          ++p;
                        if (p == end)
                          return true;
                        const NumberScan scan = ScanNumber(p, end);
                        const char *next = scan.Valid ? scan.Next : MissingMarkerEnd(p, end);
                        if (next == nullptr) {
                          chunk.Stopped = true;
                          return false;
                        }
                        ++chunk.Tokens;
                        p = next;
                      }
                    });
}

// Where a global number index falls: its column and its cell.
struct Cursor {
  std::int32_t Col = 1;
  std::int32_t Ix = 0;
  std::int32_t Iy = 0;

  Cursor(const LoadShape &shape, std::int32_t nx, std::int64_t index) {
    if (shape.PerPoint == 0 || nx <= 0)
      return;
    const std::int64_t point = index / shape.PerPoint;
    Col = static_cast<std::int32_t>(index % shape.PerPoint) + 1;
    Ix = static_cast<std::int32_t>(point % nx);
    Iy = static_cast<std::int32_t>(point / nx);
  }
  void Advance(const LoadShape &shape, std::int32_t nx) {
    if (++Col <= shape.PerPoint)
      return;
    Col = 1;
    if (++Ix == nx) {
      Ix = 0;
      ++Iy;
    }
  }
};

// Walks the numbers of the coordinate sample (x then y of each sampled point) from a
// global number index on; Next() is the index of the next one, kNone when none is left.
class SampleCursor {
public:
  SampleCursor(CoordinateSample *sample, const LoadShape &shape, std::int64_t from)
      : sample_(sample), perPoint_(shape.PerPoint) {
    if (sample_ == nullptr || perPoint_ < 2)
      return;
    const auto &points = sample_->Points();
    i_ = static_cast<std::size_t>(std::lower_bound(points.begin(), points.end(), from / perPoint_) -
                                  points.begin());
    if (i_ < points.size() && points[i_] * perPoint_ < from)
      coordinate_ = from - points[i_] * perPoint_ > 1 ? 2 : 1;
    if (coordinate_ == 2) {
      ++i_;
      coordinate_ = 0;
    }
    Place();
  }
  std::int64_t Next() const { return next_; }

  // Takes the number [p, end) at index Next(): a number, or a missing-value marker.
  void Take(const char *p, const char *end, bool isNumber, std::int64_t offset) {
    CoordinateSample::Reading &r = sample_->Readings[i_];
    double v = std::numeric_limits<double>::quiet_NaN();
    if (isNumber && !ConvertDouble(p, end, v))
      v = std::numeric_limits<double>::quiet_NaN();
    if (coordinate_ == 0) {
      r.X = v;
      r.Offset = offset;
      coordinate_ = 1;
    } else {
      r.Y = v;
      coordinate_ = 0;
      ++i_;
    }
    Place();
  }

private:
  void Place() {
    const auto &points = sample_->Points();
    next_ = i_ < points.size() ? points[i_] * perPoint_ + coordinate_ : kNone;
  }
  CoordinateSample *sample_;
  std::int64_t perPoint_;
  std::size_t i_ = 0;
  int coordinate_ = 0;
  std::int64_t next_ = kNone;
};

// Converts the chunk's numbers from global index chunk.First on, up to the last
// number needed, writing values into their cells and the sampled coordinates into
// the sample.
void ConvertChunk(const ChunkFile &file, const LoadShape &shape, CellArray &cells, Chunk &chunk,
                  CoordinateSample *sample, LoadControl *control) {
  std::int64_t k = chunk.First;
  Cursor at(shape, shape.FileNx, k);
  SampleCursor sampled(sample, shape, k);
  GridCell *data = cells.Data();
  const std::int64_t ny = cells.Ny();
  const std::int32_t step = shape.Step;
  // The value's cell; off the lattice of a thinned load, a scratch float (the value
  // is still converted, so the file is accepted as a full load would accept it).
  float scratch = 0.0f;
  const auto target = [&]() -> float & {
    if (step == 1)
      return data[at.Ix * ny + at.Iy].Value;
    if (at.Ix % step != 0 || at.Iy % step != 0)
      return scratch;
    return data[std::int64_t{at.Ix / step} * ny + at.Iy / step].Value;
  };
  file.ForEachPiece(chunk.From, chunk.To, chunk.Buffer,
                    [&](const char *p, const char *end, std::int64_t offset) {
                      const char *begin = p;
                      if (LoadCancelled(control)) { // the data end here
                        chunk.End = offset;
                        return false;
                      }
                      LoadAdvanced(control, end - begin);
                      chunk.End = offset + (end - begin);
                      for (; k < shape.TokensNeeded; ++k) {
                        while (p < end && IsStreamSpace(*p))
                          ++p;
                        if (p == end)
                          return true;
                        const NumberScan scan = ScanNumber(p, end);
                        const char *next = scan.Next;
                        bool ok = scan.Valid;
                        if (ok && at.Col == shape.Column) {
                          ok = ConvertFloat(p, scan.Next, target());
                        } else if (ok && scan.MayOverflow) {
                          double skipped = 0.0;
                          ok = ConvertDouble(p, scan.Next, skipped);
                        } else if (!ok && (next = MissingMarkerEnd(p, end)) != nullptr) {
                          ok = true;
                          if (at.Col == shape.Column) {
                            float &value = target();
                            value = kMissingValue;
                            chunk.Missing += &value != &scratch;
                          }
                        }
                        if (!ok) {
                          chunk.FailAt = k;
                          chunk.FailOffset = offset + (p - begin);
                          return false;
                        }
                        if (k == sampled.Next())
                          sampled.Take(p, next, scan.Valid, offset + (p - begin));
                        p = next;
                        at.Advance(shape, shape.FileNx);
                      }
                      return false;
                    });
  chunk.Reached = k;
}

std::vector<Chunk> SplitData(const ChunkFile &file, std::int64_t from, unsigned count) {
  std::vector<Chunk> chunks(count);
  const std::int64_t bytes = file.Size() - from;
  std::int64_t start = from;
  for (unsigned i = 0; i < count; ++i) {
    chunks[i].From = start;
    const std::int64_t target =
        from + static_cast<std::int64_t>(static_cast<long double>(bytes) * (i + 1) / count);
    start = i + 1 == count ? file.Size() : std::max(start, file.NextSpace(target));
    chunks[i].To = start;
  }
  return chunks;
}

// Gives each chunk its first global index; returns how many chunks can hold numbers
// that are read (none after one that met a non-number, none past the last needed).
std::size_t PlaceChunks(std::vector<Chunk> &chunks, const LoadShape &shape) {
  std::int64_t first = 0;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    chunks[i].First = first;
    first += chunks[i].Tokens;
    if (chunks[i].Stopped || first >= shape.TokensNeeded)
      return i + 1;
  }
  return chunks.size();
}

// Cells behind the first failure were written by later chunks; the stream reader
// never reached them.
void ClearBehind(CellArray &cells, const LoadShape &shape, std::int64_t failAt) {
  const std::int64_t keep =
      failAt >= shape.Column - 1 ? (failAt - (shape.Column - 1)) / shape.PerPoint + 1 : 0;
  const std::int64_t nx = shape.FileNx, step = shape.Step;
  for (std::int32_t iy = 0; iy < cells.Ny(); ++iy)
    for (std::int32_t ix = 0; ix < cells.Nx(); ++ix)
      if ((iy * step) * nx + ix * step >= keep)
        cells[ix][iy].Value = 0.0f;
}

LoadReport ReadValues(const ChunkFile &file, std::int32_t headerLines, const LoadShape &shape,
                      CellArray &cells, unsigned threads, CoordinateSample *sample,
                      LoadControl *control);

} // namespace

LoadReport LoadValues(const std::string &path, std::int32_t headerLines, std::int32_t column,
                      std::int32_t columnsPerPoint, std::int32_t nx, std::int32_t ny,
                      CellArray &cells, unsigned threads) {
  const ChunkFile file(path); // a file that is no regular one costs no allocation
  cells = CellArray::Allocate(nx, ny);
  return LoadValuesFrom(file, headerLines, column, columnsPerPoint, cells, threads);
}

LoadReport LoadValuesFrom(const ChunkFile &file, std::int32_t headerLines, std::int32_t column,
                          std::int32_t columnsPerPoint, CellArray &cells, unsigned threads,
                          CoordinateSample *sample, LoadControl *control) {
  return ReadValues(file, headerLines, LoadShape::Make(column, columnsPerPoint, cells), cells,
                    threads, sample, control);
}

LoadReport LoadValuesThinned(const ChunkFile &file, std::int32_t headerLines, std::int32_t column,
                             std::int32_t columnsPerPoint, std::int32_t fileNx, std::int32_t step,
                             CellArray &cells, unsigned threads, LoadControl *control) {
  return ReadValues(file, headerLines,
                    LoadShape::Make(column, columnsPerPoint, cells, fileNx, step), cells, threads,
                    nullptr, control);
}

namespace {

LoadReport ReadValues(const ChunkFile &file, std::int32_t headerLines, const LoadShape &shape,
                      CellArray &cells, unsigned threads, CoordinateSample *sample,
                      LoadControl *control) {
  LoadReport report;
  report.PointsExpected = shape.Points;
  if (!file.IsOpen()) {
    report.Opened = false;
    return report;
  }
  const std::int64_t data = file.SkipLines(headerLines);
  std::int64_t good = 0;
  std::int64_t failOffset = -1;
  std::int64_t end = file.Size(); // where the data ended, when they ended too early
  std::int64_t missing = 0;
  if (shape.TokensNeeded > 0) {
    std::vector<Chunk> chunks = SplitData(file, data, ChunkCount(file.Size() - data, threads));
    if (control != nullptr) // counted and converted, or converted only
      control->BytesTotal = (file.Size() - data) * (chunks.size() > 1 ? 2 : 1);
    if (chunks.size() > 1)
      RunTasks(chunks.size(), [&](std::size_t i) {
        Prefault(cells, i, chunks.size());
        CountChunk(file, chunks[i], control);
      });
    const std::size_t used = chunks.size() > 1 ? PlaceChunks(chunks, shape) : 1;
    RunTasks(used,
             [&](std::size_t i) { ConvertChunk(file, shape, cells, chunks[i], sample, control); });
    // The first chunk that met a bad number or ran out of data ends the reading; a
    // chunk cut short (the file shrank while read) leaves a gap the later ones must
    // not fill.
    for (std::size_t i = 0; i < used; ++i) {
      const Chunk &c = chunks[i];
      missing += c.Missing;
      const bool last = i + 1 == used;
      if (c.FailAt == kNone && !last && c.Reached >= chunks[i + 1].First)
        continue;
      good = c.FailAt != kNone ? c.FailAt : c.Reached;
      failOffset = c.FailAt != kNone ? c.FailOffset : -1;
      end = c.End;
      if (!last)
        ClearBehind(cells, shape, good);
      break;
    }
  } else {
    const std::int64_t first = file.NextNonSpace(data);
    failOffset = first < file.Size() ? first : -1;
  }
  report.PointsRead = shape.PointsReadAfter(good);
  if (sample != nullptr)
    sample->ForgetFrom(report.PointsRead); // later chunks may have read on behind the stop
  report.PointsMissing = missing;
  report.Cancelled = LoadCancelled(control) && !report.Complete();
  if (!report.Complete()) {
    // Counted in the bytes that were read; a file cut behind them no longer has them.
    const std::int64_t at = failOffset >= 0 ? failOffset : end;
    if (file.CurrentSize() < at)
      report.FileChanged = true;
    else
      report.StopLine = failOffset >= 0 ? LineAtOffset(file.Descriptor(), failOffset)
                                        : LastLineBefore(file.Descriptor(), end);
  }
  return report;
}

} // namespace

std::string PartialLoadMessage(const std::string &dataFile, const LoadReport &report) {
  const std::string read = "Wczytano " + std::to_string(report.PointsRead) + " z " +
                           std::to_string(report.PointsExpected) + " punktów siatki z pliku " +
                           BareFileName(dataFile);
  const std::string missing =
      report.PointsMissing > 0 ? " W " + std::to_string(report.PointsMissing) +
                                     " z nich brak wartości (nan, inf); te punkty nie są rysowane."
                               : "";
  if (report.FileChanged)
    return read + "; plik skrócono w trakcie wczytywania." + missing;
  if (report.Cancelled)
    return read + "; wczytywanie przerwano w wierszu " + std::to_string(report.StopLine) + "." +
           missing;
  return read + "; odczyt zatrzymał się w wierszu " + std::to_string(report.StopLine) + "." +
         missing;
}

std::string MissingPointsMessage(const std::string &dataFile, const LoadReport &report) {
  return "W pliku " + BareFileName(dataFile) + " brak wartości (nan, inf) w " +
         std::to_string(report.PointsMissing) + " z " + std::to_string(report.PointsExpected) +
         " punktów siatki; te punkty nie są rysowane.";
}

std::string LoadMessage(const std::string &dataFile, const LoadReport &report) {
  std::string text;
  if (!report.Complete())
    text = PartialLoadMessage(dataFile, report);
  else if (report.PointsMissing > 0)
    text = MissingPointsMessage(dataFile, report);
  if (!report.GridMismatch.empty())
    text += (text.empty() ? "" : " ") + report.GridMismatch;
  if (report.LoadStep > 1)
    text = ThinnedLoadSentence(dataFile, report.FileNx, report.FileNy, report.LoadStep) +
           (text.empty() ? "" : " ") + text;
  return text;
}

std::string OpenFailedMessage(const std::string &dataFile) {
  return "Nie można otworzyć pliku " + BareFileName(dataFile) + ".";
}

} // namespace psiview
