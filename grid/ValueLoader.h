#pragma once
// Reading the chosen column of a data file into a freshly allocated cell array.
// Point k of the file (groups of columnsPerPoint numbers, x fastest) goes to
// cells[k % nx][k / nx]. A missing-value marker (nan, inf; grid/MissingValue.h) is
// read like a number: in the chosen column it leaves NaN in its cell, elsewhere it is
// skipped. Reading stops for good at the first other text that is not a number;
// cells not reached keep 0. A column outside 1..columnsPerPoint is clamped into it;
// columnsPerPoint 0 loads no values.
// A complex read (ValueColumns with Im, or cells allocated complex) puts the value
// column into the cells' real parts and the Im column into their imaginary parts, both
// in the same pass; the cells' values are left for the quantity shown. A point is then
// read once both its parts are, and has no value when either is a marker.
#include "grid/CellArray.h"
#include "grid/ChunkFile.h"
#include "grid/ComplexColumns.h"
#include "grid/CoordinateSample.h"
#include "grid/LoadControl.h"

#include <cstdint>
#include <string>

namespace psiview {

struct LoadReport {
  std::int64_t PointsExpected = 0; // nx * ny
  std::int64_t PointsRead = 0;     // grid points whose value was read
  std::int64_t PointsMissing = 0;  // of those, points marked as having no value
  // 1-based line (header lines counted) of the first unreadable text, or the last
  // line when the file ended too early; 0 after a complete load.
  std::int64_t StopLine = 0;
  // The file was cut while being read, behind the point where reading stopped: no
  // line of it can be named (StopLine stays 0).
  bool FileChanged = false;
  // Stopped by LoadControl::Cancel; StopLine is then the line reading had got to.
  bool Cancelled = false;
  // Not cancelled, and stopped where the file's data end (or where it was cut while
  // being read): the file holds no more, rather than text that cannot be read.
  bool EndedEarly = false;
  // Stopped at a value of the value column beyond float's range (StopLine has it).
  bool BeyondFloat = false;
  // Values read into cells that were nonzero below float's range and became 0.
  std::int64_t PointsUnderflowed = 0;
  bool Opened = true;
  // What the file's own x and y say against the grid, when they disagree (filled in
  // by a load, see grid/CoordinateCheck.h); empty otherwise.
  std::string GridMismatch;
  // The file's first points differ in y only: it walks y first (read it transposed).
  bool YFastest = false;
  // A thinned load: every LoadStep-th point of each row and column of the file's
  // FileNx x FileNy grid (the counts above are of the thinned one).
  std::int32_t LoadStep = 1;
  std::int32_t FileNx = 0, FileNy = 0;
  bool Complete() const { return Opened && PointsRead == PointsExpected; }
};

// The fast reader: the same acceptance and the same float/double values as the
// stream reader, bit for bit, each number parsed once (again only where lines do not
// hold whole points; see ValueLoader.cpp). Large files are split over `threads` cores
// (0: as many as this process may use; small files then take one thread); an
// explicit count is used as given, whatever the file's size. Besides the cells it
// keeps the value column's floats of the file (4 bytes a point) until they are
// placed (a thinned read keeps none, and reads the file twice; a complex read keeps
// both parts'). Allocates complex cells when columns name an Im column. Throws PsiError when the
// cells cannot be allocated, before anything is read, or when the file is no regular file.
LoadReport LoadValues(const std::string &path, std::int32_t headerLines, ValueColumns columns,
                      std::int32_t columnsPerPoint, std::int32_t nx, std::int32_t ny,
                      CellArray &cells, unsigned threads = 0);
// The same from a file already open into cells already allocated (complex cells: a
// complex read). Lines named in
// the report are those of the file read, even when its name now means another. With
// a sample (made for the cells' nx x ny, two or more numbers per point), columns 1
// and 2 of its points are read too, where the reading reaches them. With a control,
// the read reports its progress there and can be cancelled from another thread: it
// then ends as a short read does, with what was read so far.
LoadReport LoadValuesFrom(const ChunkFile &file, std::int32_t headerLines, ValueColumns columns,
                          std::int32_t columnsPerPoint, CellArray &cells, unsigned threads = 0,
                          CoordinateSample *sample = nullptr, LoadControl *control = nullptr);

// A thinned read: cells[ix][iy] gets the point (ix step, iy step) of a file with
// fileNx points per row, for cells allocated by the caller with the thinned counts;
// the points between are read (and must be numbers) but kept nowhere. The report
// counts cells.
LoadReport LoadValuesThinned(const ChunkFile &file, std::int32_t headerLines, ValueColumns columns,
                             std::int32_t columnsPerPoint, std::int32_t fileNx, std::int32_t step,
                             CellArray &cells, unsigned threads = 0,
                             LoadControl *control = nullptr);

// The reference reader: std::ifstream and operator>> (double for skipped numbers,
// float for the value), one thread. The definition LoadValues is checked against.
LoadReport LoadValuesStream(const std::string &path, std::int32_t headerLines, ValueColumns columns,
                            std::int32_t columnsPerPoint, std::int32_t nx, std::int32_t ny,
                            CellArray &cells, unsigned threads = 0);

// For a load that was not complete: how many points of how many, and where it stopped;
// then how many of them have no value, when any.
std::string PartialLoadMessage(const std::string &dataFile, const LoadReport &report);
// How many of the values read were nonzero below float's range and became 0.
std::string UnderflowMessage(const std::string &dataFile, const LoadReport &report);
// For a complete load with points that have no value: how many, and that they are not
// drawn.
std::string MissingPointsMessage(const std::string &dataFile, const LoadReport &report);
// What the user is told after a load: the partial-load text, else the missing-points
// text, then the values that became 0, then the coordinates' disagreement with the
// grid; empty after a clean load.
std::string LoadMessage(const std::string &dataFile, const LoadReport &report);
std::string OpenFailedMessage(const std::string &dataFile);

} // namespace psiview
