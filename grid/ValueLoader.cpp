// The fast value reader, one pass over the numbers. The data are split into one chunk
// per thread at line feeds (at whitespace where lines are very long), so no number is
// cut. Each chunk is parsed once as if its first number began a point: every number's
// grammar is checked, a skipped one only for double's range, and those of the value
// column are converted to float (ScanValue) into the chunk's own buffer. What ends
// the reading wherever it falls in a point (text that is no number, a number beyond
// double, the data ending) ends the chunk's count; a value beyond float ends it only
// in the value column, so it is noted and the count goes on. A prefix sum over the
// counts then gives each chunk its first global number; a chunk whose first number in
// fact falls elsewhere in a point (lines that do not hold whole points) is parsed
// again knowing where -- only then is anything read twice. A placing pass writes the
// buffered values into their cells up to the first number the stream reader would
// not have read, and with a coordinate sample finds the sampled numbers again from
// offsets marked during the parse. Memory: the cells, the value column's floats (4
// bytes a point, lent to the chunks out of one block; before its place is known a
// chunk keeps at most about twice its share of the grid's, so a grid of less than half
// the file has its chunks read again) and small per-thread read buffers, whatever the
// file's size. A
// thinned load, made for grids beyond memory, keeps no such floats: it counts in the
// first pass and, the chunks' places known, writes the lattice's values straight into
// its cells in a second.
// Missing-value markers are looked for only where the number grammar fails, so a
// file without them costs nothing extra. A complex read converts and keeps the
// imaginary part's column beside the value column in the same parse, into a second
// buffer per chunk, and places each into its part of the cells.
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
#include "grid/ZeroedBlock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace psiview {

namespace {

constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSingleThreadBytes = 1 << 20;
constexpr std::int64_t kMinChunkBytes = std::int64_t{256} * 1024;
constexpr std::int64_t kChunksPerThread = 4;
// How far past a chunk's nominal end a line feed is looked for.
constexpr std::int64_t kLineFeedReach = std::int64_t{64} * 1024;
// Before its place is known, a chunk keeps at most twice its share (by bytes) of the
// grid's values and this many more: memory stays near the cells' even where the file
// holds far more points than the grid. A chunk that had more, and turns out to need
// them, is read again (a grid of less than about half the file).
constexpr std::int64_t kSpareValues = 4096;
// With a coordinate sample, the offset of every kMarkStride-th number is kept, so
// that the sampled numbers can be found again once their global index is known.
constexpr std::int64_t kMarkStride = 32;
// The room lent to a chunk beyond its even share of the values: 1/kPoolMarginShare of
// it and kPoolMargin more (points that differ in length from chunk to chunk).
constexpr std::int64_t kPoolMarginShare = 32;
constexpr std::int64_t kPoolMargin = 1024;

// The value column's floats of one chunk, grown as needed; never initialised beyond
// what is written. It starts on room lent out of the read's pool, or on its own (whose
// untouched capacity then costs no memory).
class ValueBuffer {
public:
  void Lend(float *room, std::int64_t count) {
    owned_.reset();
    data_ = room;
    capacity_ = count;
  }
  void Reserve(std::int64_t count) {
    if (count > capacity_) {
      owned_.reset(new float[static_cast<std::size_t>(count)]);
      data_ = owned_.get();
      capacity_ = count;
    }
  }
  void Push(std::int64_t at, float value) {
    if (at == capacity_)
      Grow();
    data_[static_cast<std::size_t>(at)] = value;
  }
  const float *Data() const { return data_; }

private:
  void Grow() {
    const std::int64_t bigger = std::max<std::int64_t>(2 * capacity_, 1024);
    std::unique_ptr<float[]> next(new float[static_cast<std::size_t>(bigger)]);
    std::copy(data_, data_ + capacity_, next.get());
    owned_ = std::move(next);
    data_ = owned_.get();
    capacity_ = bigger;
  }
  std::unique_ptr<float[]> owned_;
  float *data_ = nullptr;
  std::int64_t capacity_ = 0;
};

struct Chunk {
  std::int64_t From = 0;
  std::int64_t To = 0;
  // What the parse took the chunk's first number to be: 0-based place in its point.
  std::int32_t Phase = 0;
  // Numbers before the chunk's end or before the first thing that ends the reading
  // wherever it falls in a point: text that is no number, a number beyond double's
  // range, a cancel, the data ending before To (the file shrank).
  std::int64_t Tokens = 0;
  bool Stopped = false;
  std::int64_t StopOffset = -1; // of the text or number that stopped it; -1: data ended
  // Index within the chunk and offset of the first value (at the parse's phase) beyond float's
  // range; such a number ends the reading only in the value column.
  std::int64_t FailAt = kNone;
  std::int64_t FailOffset = 0;
  // Indices within the chunk of the values that float's range turned from nonzero to 0.
  std::vector<std::int64_t> Underflows;
  std::int64_t End = 0;   // just past the last byte looked at
  std::int64_t First = 0; // global index of the first number, from the prefix sum
  ValueBuffer Values;
  std::int64_t ValueCount = 0; // numbers of the value column
  std::int64_t Kept = 0;       // of them, the first that Values holds
  // The same of the imaginary part's column, in a complex read.
  ValueBuffer ImValues;
  std::int64_t ImValueCount = 0;
  std::int64_t ImKept = 0;

  // Offsets of numbers 0, kMarkStride, 2 kMarkStride ..., room made for the most the
  // chunk can hold (at least two bytes a number) or the reading needs.
  std::unique_ptr<std::int64_t[]> Marks;
  std::int64_t MarkRoom = 0;
  std::int64_t MarkCount = 0;
  std::vector<char> Buffer;
};

// How many chunks the data are split into, and how many threads take them. Several
// chunks a thread let a thread that gets less of its CPU (the machine is shared) leave
// chunks to the others; an explicit thread count is one chunk a thread.
struct Split {
  unsigned Chunks = 1;
  unsigned Threads = 1;
};

Split SplitFor(std::int64_t bytes, unsigned threads) {
  if (threads != 0)
    return {threads, threads};
  if (bytes < kSingleThreadBytes)
    return {1, 1};
  const std::int64_t most = bytes / kMinChunkBytes;
  // A thread for each kSingleThreadBytes (some 2 ms of parsing): a small file is not
  // worth the threads' start.
  const auto used =
      static_cast<unsigned>(std::clamp<std::int64_t>(bytes / kSingleThreadBytes, 1, UsableCpus()));
  return {static_cast<unsigned>(std::clamp<std::int64_t>(most, used, kChunksPerThread * used)),
          used};
}

std::vector<Chunk> SplitData(const ChunkFile &file, std::int64_t from, unsigned count) {
  std::vector<Chunk> chunks(count);
  const std::int64_t bytes = file.Size() - from;
  std::int64_t start = from;
  for (unsigned i = 0; i < count; ++i) {
    chunks[i].From = start;
    const std::int64_t target =
        from + static_cast<std::int64_t>(static_cast<long double>(bytes) * (i + 1) / count);
    start =
        i + 1 == count ? file.Size() : std::max(start, file.NextLineFeed(target, kLineFeedReach));
    chunks[i].To = start;
  }
  return chunks;
}

// Maps the fresh pages of slice i of n of what the placing pass writes: the cells, or
// the parts of complex cells (whose values are left for the quantity shown, and
// faulted in where that is worked out). Faulting them in from contiguous slices spares
// the placing pass, whose writes stride across the whole array, from contending for
// the same pages.
void PrefaultBlock(void *block, std::size_t bytes, std::size_t i, std::size_t n) {
  auto *base = static_cast<volatile char *>(block);
  for (std::size_t b = bytes * i / n; b < bytes * (i + 1) / n; b += 4096)
    base[b] = 0;
}

void Prefault(CellArray &cells, std::size_t i, std::size_t n) {
  if (cells.IsComplex())
    PrefaultBlock(cells.Re(), 2 * cells.Size() * sizeof(float), i, n);
  else
    PrefaultBlock(cells.Data(), cells.Size() * sizeof(GridCell), i, n);
}

// Where a chunk's parse has got to, kept in locals within a piece (the stores into
// the value buffer would otherwise make the compiler reload it at every number).
struct ParseState {
  std::int32_t Col = 0;    // 0-based place of the next number in its point
  std::int64_t Tokens = 0; // numbers so far
  std::int64_t Values = 0; // of them, in the value column
  std::int64_t Ims = 0;    // of them, in the imaginary part's column
};

// Where the value column's numbers go, in order: a chunk's buffer (at most the first
// Limit of them), nowhere (a thinned load's counting pass), or straight into a thinned
// load's cells once the chunk's place is known. Kept() says how many of `values` the
// buffer holds.
// PutIm and ImKept are the same for the imaginary part's column.
struct BufferSink {
  ValueBuffer &Buffer;
  std::int64_t Limit = 0;
  ValueBuffer *ImBuffer = nullptr;
  std::int64_t ImLimit = 0;
  void Put(std::int64_t j, float v) {
    if (j < Limit)
      Buffer.Push(j, v);
  }
  void PutIm(std::int64_t j, float v) {
    if (j < ImLimit)
      ImBuffer->Push(j, v);
  }
  std::int64_t Kept(std::int64_t values) const { return std::min(values, Limit); }
  std::int64_t ImKept(std::int64_t values) const { return std::min(values, ImLimit); }
};

struct DiscardSink {
  void Put(std::int64_t, float) {}
  void PutIm(std::int64_t, float) {}
  std::int64_t Kept(std::int64_t) const { return 0; }
  std::int64_t ImKept(std::int64_t) const { return 0; }
};

// Every step-th point of each row and column gets its cell; the rest are dropped.
// `point` and `imPoint` are the points of the chunk's first value and first imaginary
// part (a complex read: the parts go to the cells' Re and Im).
class LatticeSink {
public:
  LatticeSink(CellArray &cells, const LoadShape &shape, std::int64_t point, std::int64_t imPoint)
      : data_(cells.Data()), re_(cells.Re()), im_(cells.Im()), nx_(cells.Nx()), ny_(cells.Ny()),
        fileNx_(shape.FileNx),
        step_(shape.Step), at_{point % fileNx_, point / fileNx_}, imAt_{imPoint % fileNx_,
                                                                        imPoint / fileNx_} {}
  std::int64_t Kept(std::int64_t) const { return 0; }
  std::int64_t ImKept(std::int64_t) const { return 0; }
  void Put(std::int64_t, float v) {
    const std::int64_t i = Next(at_);
    if (i < 0)
      return;
    if (re_ != nullptr)
      re_[i] = v;
    else
      data_[i].Value = v;
  }
  void PutIm(std::int64_t, float v) {
    const std::int64_t i = Next(imAt_);
    if (i >= 0)
      im_[i] = v;
  }

private:
  struct Place {
    std::int64_t Ix, Iy;
  };
  // The cell of the point at `p`, or -1 off the lattice; then on to the next point.
  std::int64_t Next(Place &p) const {
    std::int64_t i = -1;
    if (p.Ix % step_ == 0 && p.Iy % step_ == 0 && p.Ix / step_ < nx_ && p.Iy / step_ < ny_)
      i = p.Ix / step_ * ny_ + p.Iy / step_;
    if (++p.Ix == fileNx_) {
      p.Ix = 0;
      ++p.Iy;
    }
    return i;
  }
  GridCell *data_;
  float *re_, *im_;
  std::int64_t nx_, ny_, fileNx_, step_;
  Place at_, imAt_;
};

// Parses one piece [p, end) at `offset`; false when the reading stopped in it.
template <bool kMarks, bool kParts, class Sink>
bool ParsePiece(const char *p, const char *end, std::int64_t offset, const LoadShape &shape,
                Chunk &chunk, ParseState &state, Sink &sink) {
  const char *const begin = p;
  const std::int32_t perPoint = shape.PerPoint;
  const std::int32_t valueColumn = shape.Column - 1;
  const std::int32_t imColumn = kParts ? shape.ImColumn - 1 : -1;
  std::int32_t col = state.Col;
  std::int64_t k = state.Tokens;
  std::int64_t values = state.Values;
  std::int64_t ims = state.Ims;
  const auto leave = [&](bool goOn) {
    state = {col, k, values, ims};
    if (!goOn) {
      chunk.Stopped = true;
      chunk.StopOffset = offset + (p - begin);
    }
    return goOn;
  };
  for (;; ++k) {
    while (p < end && IsStreamSpace(*p))
      ++p;
    if (p == end)
      return leave(true);
    if (kMarks && k % kMarkStride == 0 && k / kMarkStride < chunk.MarkRoom)
      chunk.Marks[static_cast<std::size_t>(k / kMarkStride)] = offset + (p - begin);
    const char *next = nullptr;
    if (col == valueColumn || (kParts && col == imColumn)) {
      const ValueScan scan = ScanValue(p, end);
      float value = 0.0f;
      if (!scan.Valid) {
        if ((next = MissingMarkerEnd(p, end)) == nullptr)
          return leave(false);
        value = kMissingValue;
      } else if (!scan.FitsDouble) {
        return leave(false);
      } else {
        next = scan.Next;
        value = scan.Value;
        if (!scan.Fits && chunk.FailAt == kNone) {
          chunk.FailAt = k;
          chunk.FailOffset = offset + (p - begin);
        }
        if (scan.Underflow)
          chunk.Underflows.push_back(k);
      }
      if (col == valueColumn)
        sink.Put(values++, value);
      if (kParts && col == imColumn)
        sink.PutIm(ims++, value);
    } else {
      const NumberScan scan = ScanNumber(p, end);
      next = scan.Next;
      double skipped = 0.0;
      if (!scan.Valid && (next = MissingMarkerEnd(p, end)) == nullptr)
        return leave(false);
      if (scan.Valid && scan.MayOverflow && !ConvertDouble(p, next, skipped))
        return leave(false);
    }
    p = next;
    if (++col == perPoint)
      col = 0;
  }
}

// Parses the chunk once, its first number taken as number `phase` (0-based) of a
// point: counts its numbers, keeps the value column's floats (NaN for a marker) and
// notes what would end the reading.
template <class Sink>
void ParseChunk(const ChunkFile &file, const LoadShape &shape, Chunk &chunk, std::int32_t phase,
                bool marks, LoadControl *control, Sink &&sink) {
  chunk.Phase = phase;
  chunk.Stopped = false;
  chunk.StopOffset = -1;
  chunk.FailAt = kNone;
  chunk.Underflows.clear();
  if (marks) {
    const std::int64_t room =
        std::min((chunk.To - chunk.From) / 2, shape.TokensNeeded) / kMarkStride + 2;
    if (room > chunk.MarkRoom) {
      chunk.Marks.reset(new std::int64_t[static_cast<std::size_t>(room)]);
      chunk.MarkRoom = room;
    }
  }
  ParseState state{phase, 0, 0, 0};
  const bool parts = shape.ImColumn > 0;
  file.ForEachPiece(
      chunk.From, chunk.To, chunk.Buffer, [&](const char *p, const char *end, std::int64_t offset) {
        if (LoadCancelled(control)) { // the data end here
          chunk.Stopped = true;
          chunk.End = offset;
          return false;
        }
        LoadAdvanced(control, end - p);
        chunk.End = offset + (end - p);
        if (marks)
          return parts ? ParsePiece<true, true>(p, end, offset, shape, chunk, state, sink)
                       : ParsePiece<true, false>(p, end, offset, shape, chunk, state, sink);
        return parts ? ParsePiece<false, true>(p, end, offset, shape, chunk, state, sink)
                     : ParsePiece<false, false>(p, end, offset, shape, chunk, state, sink);
      });
  chunk.Tokens = state.Tokens;
  chunk.MarkCount =
      marks ? std::min(chunk.MarkRoom, (chunk.Tokens + kMarkStride - 1) / kMarkStride) : 0;
  chunk.ValueCount = state.Values;
  chunk.Kept = sink.Kept(state.Values);
  chunk.ImValueCount = state.Ims;
  chunk.ImKept = sink.ImKept(state.Ims);
  if (!chunk.Stopped && chunk.End < chunk.To) // the file was cut while being read
    chunk.Stopped = true;
}

// Gives each chunk its first global index; returns how many chunks hold numbers that
// can be read (none after one that stopped, none past the last number needed).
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

// Where the chunk's first number of `column` (by default the value column) lies among
// the file's numbers, at its phase.
std::int64_t FirstValueIndex(const Chunk &chunk, const LoadShape &shape, std::int32_t column = 0) {
  const std::int64_t perPoint = shape.PerPoint;
  const std::int64_t c = column > 0 ? column : shape.Column;
  return chunk.First + (c - 1 - chunk.Phase + perPoint) % perPoint;
}

// How many numbers of `column` (at the chunk's phase) from its first on come before
// the last number needed.
std::int64_t NeededValues(const Chunk &chunk, const LoadShape &shape, std::int32_t column = 0) {
  const std::int64_t first = FirstValueIndex(chunk, shape, column);
  return first < shape.TokensNeeded ? (shape.TokensNeeded - 1 - first) / shape.PerPoint + 1 : 0;
}

// Whether the chunk's buffers lack values the grid needs.
bool KeptTooFew(const Chunk &c, const LoadShape &shape) {
  if (c.Kept < std::min(c.ValueCount, NeededValues(c, shape)))
    return true;
  return shape.ImColumn > 0 &&
         c.ImKept < std::min(c.ImValueCount, NeededValues(c, shape, shape.ImColumn));
}

// Parses the chunks again at their true phase (the place of their first number in its
// point, known now), the values going into the sink `sinkFor(chunk)` makes. A chunk
// that now counts differently (the file changed under the reader) ends the reading
// where the new count ends.
template <class SinkFor>
void Reparse(const ChunkFile &file, const LoadShape &shape, std::vector<Chunk> &chunks,
             const std::vector<std::size_t> &which, bool marks, LoadControl *control,
             unsigned threads, SinkFor sinkFor) {
  if (control != nullptr)
    for (const std::size_t i : which)
      control->BytesTotal += chunks[i].To - chunks[i].From;
  RunTasks(
      which.size(),
      [&](std::size_t w) {
        Chunk &c = chunks[which[w]];
        const std::int64_t tokens = c.Tokens;
        const bool stopped = c.Stopped;
        c.Phase = static_cast<std::int32_t>(c.First % shape.PerPoint);
        ParseChunk(file, shape, c, c.Phase, marks, control, sinkFor(c));
        if (c.Tokens != tokens || c.Stopped != stopped) {
          c.Tokens = std::min(c.Tokens, tokens);
          c.Stopped = true;
          c.StopOffset = -1;
        }
      },
      threads);
}

// Where the reading ends: the global index of the first number not read, the offset
// of the text that ended it (-1 when the data ended) and where the data ended.
struct ReadEnd {
  std::int64_t Good = 0;
  std::int64_t FailOffset = -1;
  std::int64_t End = 0;
  bool BeyondFloat = false; // the text that ended it is a value beyond float's range
};

ReadEnd FindEnd(const std::vector<Chunk> &chunks, std::size_t used, const LoadShape &shape) {
  ReadEnd e;
  for (std::size_t i = 0; i < used; ++i) {
    const Chunk &c = chunks[i];
    e.End = c.End;
    if (c.FailAt != kNone && c.FailAt < c.Tokens) {
      e.Good = c.First + c.FailAt;
      e.FailOffset = c.FailOffset;
      e.BeyondFloat = true;
      break;
    }
    e.Good = c.First + c.Tokens;
    if (c.Stopped) {
      e.FailOffset = c.StopOffset;
      break;
    }
  }
  if (e.Good >= shape.TokensNeeded) {
    e.Good = shape.TokensNeeded;
    e.FailOffset = -1;
    e.BeyondFloat = false;
  }
  return e;
}

// Where placed values go: the cells' values, or one part of complex cells.
struct CellValues {
  GridCell *Data;
  float &operator[](std::int64_t i) const { return Data[i].Value; }
};
struct CellParts {
  float *Data;
  float &operator[](std::int64_t i) const { return Data[i]; }
};

// Writes values[0, count) of consecutive points from `point` on into their cells.
// The cells lie column-major (x slowest), so whole rows go in blocks of eight: each
// cell line and page is then written once per block rather than once per row.
template <class Target>
void PlaceRows(const float *values, std::int64_t count, std::int64_t point, const CellArray &cells,
               Target data) {
  constexpr std::int64_t kBlock = 8;
  const std::int64_t nx = cells.Nx(), ny = cells.Ny();
  std::int64_t ix = point % nx, iy = point / nx, j = 0;
  const auto single = [&](std::int64_t until) {
    for (; j < until; ++j) {
      data[ix * ny + iy] = values[j];
      if (++ix == nx) {
        ix = 0;
        ++iy;
      }
    }
  };
  if (ix != 0)
    single(std::min(count, j + nx - ix));
  for (; count - j >= kBlock * nx; j += kBlock * nx, iy += kBlock)
    for (std::int64_t x = 0; x < nx; ++x)
      for (std::int64_t r = 0; r < kBlock; ++r)
        data[x * ny + iy + r] = values[j + r * nx + x];
  single(count);
}

// Places one buffer of `kept` values of `column`, the first at global index
// firstValue, up to global index `good`; returns how many of them are markers.
template <class Target>
std::int64_t PlaceColumn(const float *values, std::int64_t kept, std::int64_t firstValue,
                         const LoadShape &shape, const CellArray &cells, Target data,
                         std::int64_t good) {
  if (firstValue >= good)
    return 0;
  const std::int64_t count = std::min(kept, (good - 1 - firstValue) / shape.PerPoint + 1);
  PlaceRows(values, count, firstValue / shape.PerPoint, cells, data);
  return std::count_if(values, values + count, [](float v) { return std::isnan(v); });
}

// Writes the chunk's buffered values whose numbers come before global index `good`
// into their cells (both parts of complex cells); returns how many of the values are
// markers (of both parts: a point may then count twice).
std::int64_t PlaceValues(const Chunk &chunk, const LoadShape &shape, CellArray &cells,
                         std::int64_t good) {
  if (!cells.IsComplex())
    return PlaceColumn(chunk.Values.Data(), chunk.Kept, FirstValueIndex(chunk, shape), shape, cells,
                       CellValues{cells.Data()}, good);
  return PlaceColumn(chunk.Values.Data(), chunk.Kept, FirstValueIndex(chunk, shape), shape, cells,
                     CellParts{cells.Re()}, good) +
         PlaceColumn(chunk.ImValues.Data(), chunk.ImKept,
                     FirstValueIndex(chunk, shape, shape.ImColumn), shape, cells,
                     CellParts{cells.Im()}, good);
}

// Points without a value among cells [from, to): NaN in the value, or in either part
// of complex cells.
std::int64_t CountMissing(const CellArray &cells, std::size_t from, std::size_t to) {
  std::int64_t missing = 0;
  if (cells.IsComplex()) {
    const float *re = cells.Re(), *im = cells.Im();
    for (std::size_t i = from; i < to; ++i)
      missing += std::isnan(re[i]) || std::isnan(im[i]);
  } else {
    for (std::size_t i = from; i < to; ++i)
      missing += std::isnan(cells.Data()[i].Value);
  }
  return missing;
}

// A complex point whose first part was read but not its second is no point read: a
// marker in that part does not make it one without a value. 1 when it was counted so.
std::int64_t PartialPointMissing(const CellArray &cells, const LoadShape &shape,
                                 std::int64_t good) {
  if (!cells.IsComplex())
    return 0;
  const std::int64_t point = shape.FilePointsReadAfter(good);
  if (point >= shape.FilePoints)
    return 0;
  const std::int64_t ix = point % shape.FileNx, iy = point / shape.FileNx;
  if (ix % shape.Step != 0 || iy % shape.Step != 0 || ix / shape.Step >= cells.Nx() ||
      iy / shape.Step >= cells.Ny())
    return 0;
  const auto i = static_cast<std::size_t>(ix / shape.Step * cells.Ny() + iy / shape.Step);
  return std::isnan(cells.Re()[i]) || std::isnan(cells.Im()[i]) ? 1 : 0;
}

// A thinned load's cells behind the first number not read were written by chunks that
// read on; the stream reader never reached them. Each part of complex cells is kept
// up to its own column's last number read.
void ClearBehind(CellArray &cells, const LoadShape &shape, std::int64_t good) {
  const std::int64_t keep = shape.FilePointsWithColumnAfter(good, shape.Column);
  const std::int64_t imKeep =
      cells.IsComplex() ? shape.FilePointsWithColumnAfter(good, shape.ImColumn) : 0;
  const std::int64_t nx = shape.FileNx, step = shape.Step;
  for (std::int32_t iy = 0; iy < cells.Ny(); ++iy)
    for (std::int32_t ix = 0; ix < cells.Nx(); ++ix) {
      const std::int64_t point = (iy * step) * nx + ix * step;
      const std::size_t i = static_cast<std::size_t>(ix) * cells.Ny() + iy;
      if (!cells.IsComplex() && point >= keep)
        cells[ix][iy].Value = 0.0f;
      if (cells.IsComplex() && point >= keep)
        cells.Re()[i] = 0.0f;
      if (cells.IsComplex() && point >= imKeep)
        cells.Im()[i] = 0.0f;
    }
}

// Finds a chunk's numbers again by their index: forward from the nearest mark, or on
// from the number found last.
class ChunkNumbers {
public:
  ChunkNumbers(const ChunkFile &file, const Chunk &chunk) : file_(file), chunk_(chunk) {}

  // The number `local` of the chunk as a double (NaN for a marker, or when the file
  // no longer holds it), and the offset where it starts.
  double At(std::int64_t local, std::int64_t &offset) {
    const std::int64_t mark = local / kMarkStride;
    if (index_ > local || index_ < 0 || mark > index_ / kMarkStride) {
      if (mark >= chunk_.MarkCount)
        return Lost(offset);
      pos_ = chunk_.Marks[static_cast<std::size_t>(mark)];
      index_ = mark * kMarkStride;
    }
    for (;;) {
      if (!Window(pos_))
        return Lost(offset);
      const char *p = buf_.data() + (pos_ - bufFrom_);
      const char *end = buf_.data() + buf_.size();
      const NumberScan scan = ScanNumber(p, end);
      const char *next = scan.Valid ? scan.Next : MissingMarkerEnd(p, end);
      if (next == nullptr)
        return Lost(offset);
      if (index_++ == local) {
        offset = pos_;
        pos_ += next - p;
        double v = std::numeric_limits<double>::quiet_NaN();
        if (scan.Valid && !ConvertDouble(p, next, v))
          v = std::numeric_limits<double>::quiet_NaN();
        return v;
      }
      pos_ += next - p;
    }
  }

private:
  double Lost(std::int64_t &offset) {
    index_ = -1;
    offset = -1;
    return std::numeric_limits<double>::quiet_NaN();
  }

  // Moves `at` to the next non-blank byte and makes the buffer hold the whole run of
  // non-blank bytes starting there; false when the chunk holds no more.
  bool Window(std::int64_t &at) {
    std::size_t want = 1024; // about the 32 numbers from a mark on
    for (;;) {
      if (at < bufFrom_ || at >= bufFrom_ + static_cast<std::int64_t>(buf_.size()))
        Fill(at, want);
      const char *p = buf_.data() + (at - bufFrom_);
      const char *end = buf_.data() + buf_.size();
      while (p < end && IsStreamSpace(*p))
        ++p;
      at = bufFrom_ + (p - buf_.data());
      if (p < end && (std::find_if(p, end, IsStreamSpace) < end || ended_))
        return true;
      if (ended_)
        return false;
      if (p < end) { // the run goes on behind the buffer
        want = 2 * buf_.size();
        Fill(at, want);
      }
    }
  }

  void Fill(std::int64_t at, std::size_t want) {
    const auto count = static_cast<std::size_t>(
        std::clamp<std::int64_t>(chunk_.To - at, 0, static_cast<std::int64_t>(want)));
    buf_.resize(count);
    buf_.resize(count == 0 ? 0 : file_.Read(buf_.data(), count, at));
    bufFrom_ = at;
    ended_ = buf_.size() < want; // the chunk's end, or the file's
  }

  const ChunkFile &file_;
  const Chunk &chunk_;
  std::vector<char> buf_;
  std::int64_t bufFrom_ = -1;
  bool ended_ = false;
  std::int64_t pos_ = 0;
  std::int64_t index_ = -1;
};

// Reads columns 1 and 2 of the sampled points whose numbers lie in the chunk and
// before global index `good`.
void ReadSample(const ChunkFile &file, const Chunk &chunk, const LoadShape &shape,
                std::int64_t good, CoordinateSample &sample) {
  const std::int64_t from = chunk.First;
  const std::int64_t to = std::min(good, chunk.First + chunk.Tokens);
  if (from >= to)
    return;
  const auto &points = sample.Points();
  const std::int64_t perPoint = shape.PerPoint;
  auto i = static_cast<std::size_t>(
      std::lower_bound(points.begin(), points.end(), (from - 1) / perPoint) - points.begin());
  ChunkNumbers numbers(file, chunk);
  for (; i < points.size() && points[i] * perPoint < to; ++i) {
    CoordinateSample::Reading &r = sample.Readings[i];
    for (std::int64_t c = 0; c < 2; ++c) {
      const std::int64_t g = points[i] * perPoint + c;
      if (g < from || g >= to)
        continue;
      std::int64_t offset = -1;
      const double v = numbers.At(g - from, offset);
      if (c == 0) {
        r.X = v;
        r.Offset = offset;
      } else {
        r.Y = v;
      }
    }
  }
}

// The most values of one column the chunk can hold: at least two bytes per number but
// the last; one more for the phase.
std::int64_t MostValues(const Chunk &c, const LoadShape &shape) {
  return (c.To - c.From) / 2 / shape.PerPoint + 2;
}

// Lends each chunk room for its values (both parts' in a complex read) out of one block,
// side by side in the chunks' order: as many as its share of the data's bytes holds
// in a file of evenly long points, and a margin. A chunk that reads more grows into
// memory of its own. One block is faulted in in huge pages and given back at once,
// where a buffer for each chunk would be faulted in page by page and freed one by one
// on the calling thread (several milliseconds for a 2001^2 grid, twice that for both
// parts of a complex one). Null when the block cannot be had: the chunks then reserve
// their own.
ZeroedBlock LendPool(std::vector<Chunk> &chunks, const LoadShape &shape, std::int64_t bytes) {
  const std::int64_t columns = shape.ImColumn > 0 ? 2 : 1;
  std::vector<std::int64_t> room(chunks.size());
  std::int64_t total = 0;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    const Chunk &c = chunks[i];
    const std::int64_t even =
        static_cast<std::int64_t>(static_cast<long double>(shape.Points) * (c.To - c.From) / bytes);
    room[i] = std::min(MostValues(c, shape), even + even / kPoolMarginShare + kPoolMargin);
    total += columns * room[i];
  }
  ZeroedBlock pool(static_cast<std::size_t>(total) * sizeof(float));
  auto *next = static_cast<float *>(pool.Data());
  if (next == nullptr)
    return pool;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    chunks[i].Values.Lend(next, room[i]);
    next += room[i];
    if (columns == 2) {
      chunks[i].ImValues.Lend(next, room[i]);
      next += room[i];
    }
  }
  return pool;
}

LoadReport ReadValues(const ChunkFile &file, std::int32_t headerLines, const LoadShape &shape,
                      CellArray &cells, unsigned threads, CoordinateSample *sample,
                      LoadControl *control);

} // namespace

LoadReport LoadValues(const std::string &path, std::int32_t headerLines, ValueColumns columns,
                      std::int32_t columnsPerPoint, std::int32_t nx, std::int32_t ny,
                      CellArray &cells, unsigned threads) {
  const ChunkFile file(path); // a file that is no regular one costs no allocation
  cells = CellArray::Allocate(nx, ny, columns.Im > 0);
  return LoadValuesFrom(file, headerLines, columns, columnsPerPoint, cells, threads);
}

LoadReport LoadValuesFrom(const ChunkFile &file, std::int32_t headerLines, ValueColumns columns,
                          std::int32_t columnsPerPoint, CellArray &cells, unsigned threads,
                          CoordinateSample *sample, LoadControl *control) {
  return ReadValues(file, headerLines, LoadShape::Make(columns, columnsPerPoint, cells), cells,
                    threads, sample, control);
}

LoadReport LoadValuesThinned(const ChunkFile &file, std::int32_t headerLines, ValueColumns columns,
                             std::int32_t columnsPerPoint, std::int32_t fileNx, std::int32_t step,
                             CellArray &cells, unsigned threads, LoadControl *control) {
  return ReadValues(file, headerLines,
                    LoadShape::Make(columns, columnsPerPoint, cells, fileNx, step), cells, threads,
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
  ReadEnd stop{0, -1, file.Size()};
  std::int64_t missing = 0;
  std::int64_t underflowed = 0;
  const bool sampled = sample != nullptr && shape.PerPoint >= 2;
  if (shape.TokensNeeded > 0) {
    const Split split = SplitFor(file.Size() - data, threads);
    std::vector<Chunk> chunks = SplitData(file, data, split.Chunks);
    if (control != nullptr)
      control->BytesTotal = file.Size() - data;
    const bool thinned = shape.Step > 1;
    const std::int64_t bytes = std::max<std::int64_t>(file.Size() - data, 1);
    const auto share = [&](const Chunk &c) {
      return static_cast<std::int64_t>(2.0L * shape.Points * (c.To - c.From) / bytes) +
             kSpareValues;
    };
    const auto most = [&](const Chunk &c) { return MostValues(c, shape); };
    const ZeroedBlock pool = thinned ? ZeroedBlock() : LendPool(chunks, shape, bytes);
    RunTasks(
        chunks.size(),
        [&](std::size_t i) {
          Chunk &c = chunks[i];
          if (thinned) { // counted only: the values of the whole grid are not kept
            ParseChunk(file, shape, c, 0, false, control, DiscardSink{});
            return;
          }
          if (chunks.size() > 1)
            Prefault(cells, i, chunks.size());
          if (pool.Data() == nullptr)
            c.Values.Reserve(std::min(most(c), share(c)));
          BufferSink sink{c.Values, share(c), &c.ImValues, 0};
          if (shape.ImColumn > 0) {
            if (pool.Data() == nullptr)
              c.ImValues.Reserve(std::min(most(c), share(c)));
            sink.ImLimit = share(c);
          }
          ParseChunk(file, shape, c, 0, sampled, control, sink);
        },
        split.Threads);
    const std::size_t used = PlaceChunks(chunks, shape);
    std::vector<std::size_t> again;
    for (std::size_t i = 0; i < used; ++i)
      if (thinned || chunks[i].Phase != chunks[i].First % shape.PerPoint ||
          KeptTooFew(chunks[i], shape))
        again.push_back(i);
    if (thinned) {
      Reparse(file, shape, chunks, again, false, control, split.Threads, [&](const Chunk &c) {
        const std::int32_t im = std::max(shape.ImColumn, 1);
        return LatticeSink(cells, shape, FirstValueIndex(c, shape) / shape.PerPoint,
                           FirstValueIndex(c, shape, im) / shape.PerPoint);
      });
      stop = FindEnd(chunks, used, shape);
      ClearBehind(cells, shape, stop.Good);
      missing = CountMissing(cells, 0, cells.Size()) - PartialPointMissing(cells, shape, stop.Good);
      // Only the values that took a cell of the lattice count.
      const std::int64_t nx = cells.Nx(), ny = cells.Ny(), step = shape.Step;
      for (std::size_t i = 0; i < used; ++i)
        for (const std::int64_t k : chunks[i].Underflows) {
          const std::int64_t g = chunks[i].First + k, point = g / shape.PerPoint;
          const std::int64_t ix = point % shape.FileNx, iy = point / shape.FileNx;
          underflowed +=
              g < stop.Good && ix % step == 0 && iy % step == 0 && ix / step < nx && iy / step < ny;
        }
    } else {
      // Now that the chunk's place is known, only the values the grid needs.
      Reparse(file, shape, chunks, again, sampled, control, split.Threads, [&](Chunk &c) {
        const std::int64_t needed = NeededValues(c, shape);
        c.Values.Reserve(std::min(most(c), needed));
        BufferSink sink{c.Values, needed, &c.ImValues, 0};
        if (shape.ImColumn > 0) {
          sink.ImLimit = NeededValues(c, shape, shape.ImColumn);
          c.ImValues.Reserve(std::min(most(c), sink.ImLimit));
        }
        return sink;
      });
      stop = FindEnd(chunks, used, shape);
      std::vector<std::int64_t> missingOf(used, 0);
      RunTasks(
          used,
          [&](std::size_t i) {
            missingOf[i] = PlaceValues(chunks[i], shape, cells, stop.Good);
            if (sampled)
              ReadSample(file, chunks[i], shape, stop.Good, *sample);
          },
          split.Threads);
      for (const std::int64_t m : missingOf)
        missing += m;
      if (cells.IsComplex() && missing > 0) { // a point is missing when either part is
        missing = 0;
        RunTasks(
            used,
            [&](std::size_t i) {
              missingOf[i] =
                  CountMissing(cells, cells.Size() * i / used, cells.Size() * (i + 1) / used);
            },
            split.Threads);
        for (const std::int64_t m : missingOf)
          missing += m;
        missing -= PartialPointMissing(cells, shape, stop.Good);
      }
      for (std::size_t i = 0; i < used; ++i)
        for (const std::int64_t k : chunks[i].Underflows)
          underflowed += chunks[i].First + k < stop.Good;
    }
  } else {
    const std::int64_t first = file.NextNonSpace(data);
    stop.FailOffset = first < file.Size() ? first : -1;
  }
  report.PointsRead = shape.PointsReadAfter(stop.Good);
  if (sample != nullptr)
    sample->ForgetFrom(report.PointsRead);
  report.PointsMissing = missing;
  report.PointsUnderflowed = underflowed;
  report.Cancelled = LoadCancelled(control) && !report.Complete();
  report.BeyondFloat = !report.Complete() && !report.Cancelled && stop.BeyondFloat;
  if (!report.Complete()) {
    // Counted in the bytes that were read; a file cut behind them no longer has them.
    const std::int64_t at = stop.FailOffset >= 0 ? stop.FailOffset : stop.End;
    if (file.CurrentSize() < at)
      report.FileChanged = true;
    report.EndedEarly = !report.Cancelled && (report.FileChanged || stop.FailOffset < 0);
    if (!report.FileChanged)
      report.StopLine = stop.FailOffset >= 0 ? LineAtOffset(file.Descriptor(), stop.FailOffset)
                                             : LastLineBefore(file.Descriptor(), stop.End);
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
  return read + "; odczyt zatrzymał się w wierszu " + std::to_string(report.StopLine) +
         (report.BeyondFloat ? ": liczba poza zakresem float." : ".") + missing;
}

std::string UnderflowMessage(const std::string &dataFile, const LoadReport &report) {
  return "W pliku " + BareFileName(dataFile) + " " + std::to_string(report.PointsUnderflowed) +
         " z wczytanych wartości różnych od zera leży poniżej zakresu float; odczytano je "
         "jako 0.";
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
  if (report.PointsUnderflowed > 0) {
    if (!text.empty())
      text += ' ';
    text += UnderflowMessage(dataFile, report);
  }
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
