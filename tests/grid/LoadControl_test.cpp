// A value read followed and cancelled through LoadControl: progress adds up, and a
// cancelled read ends as a short read does -- the points before the stop as the
// stream reader reads them, zeros behind, a message naming the line.
#include "grid/LoadControl.h"
#include "grid/ValueLoader.h"

#include "GridTestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

using namespace psiview;

namespace {

constexpr int kSide = 300;

// x, y, Psi per line under a two-line header, as the viewer's own examples are.
std::string WaveFile(const TempFolder &folder) {
  std::string text = "#!/bin/psi\n# x y Psi\n";
  char line[96];
  for (int iy = 0; iy < kSide; ++iy)
    for (int ix = 0; ix < kSide; ++ix) {
      std::snprintf(line, sizeof line, "%.6e %.6e %.8e\n", ix * 0.1, iy * 0.1,
                    (ix - 150) * (iy - 150) * 1e-4);
      text += line;
    }
  return folder.Write("wave.dat", text);
}

class LoadControlThreads : public ::testing::TestWithParam<unsigned> {};

TEST_P(LoadControlThreads, CancelledBeforeStartReadsNothingAndSaysWhere) {
  TempFolder folder;
  const std::string path = WaveFile(folder);
  LoadControl control;
  control.Cancel = true;
  CellArray cells = CellArray::Allocate(kSide, kSide);
  const LoadReport r =
      LoadValuesFrom(ChunkFile(path), 2, 3, 3, cells, GetParam(), nullptr, &control);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_FALSE(r.Complete());
  EXPECT_EQ(r.PointsRead, 0);
  EXPECT_GE(r.StopLine, 1);
  for (std::size_t i = 0; i < cells.Size(); ++i)
    ASSERT_EQ(cells.Data()[i].Value, 0.0f) << i;
  EXPECT_EQ(PartialLoadMessage(path, r),
            "Wczytano 0 z 90000 punktów siatki z pliku wave.dat; wczytywanie przerwano w wierszu " +
                std::to_string(r.StopLine) + ".");
}

TEST_P(LoadControlThreads, CompleteReadCountsEveryByteAndIsNotCancelled) {
  TempFolder folder;
  const std::string path = WaveFile(folder);
  LoadControl control;
  CellArray cells = CellArray::Allocate(kSide, kSide);
  const LoadReport r =
      LoadValuesFrom(ChunkFile(path), 2, 3, 3, cells, GetParam(), nullptr, &control);
  EXPECT_TRUE(r.Complete());
  EXPECT_FALSE(r.Cancelled);
  EXPECT_GT(control.BytesTotal.load(), 0);
  EXPECT_EQ(control.BytesDone.load(), control.BytesTotal.load());
  EXPECT_DOUBLE_EQ(control.Fraction(), 1.0);
}

// Cancelled from another thread as soon as reading has begun: wherever it stopped,
// what it kept is exactly what the stream reader reads up to there.
TEST_P(LoadControlThreads, CancelledWhileReadingKeepsAPrefixOfTheStreamReadersValues) {
  TempFolder folder;
  const std::string path = WaveFile(folder);
  CellArray reference;
  ASSERT_TRUE(LoadValuesStream(path, 2, 3, 3, kSide, kSide, reference).Complete());
  for (int attempt = 0; attempt < 5; ++attempt) {
    LoadControl control;
    std::jthread canceller([&control](const std::stop_token &stop) {
      while (!stop.stop_requested() && control.BytesDone.load() == 0)
        std::this_thread::yield();
      control.Cancel = true;
    });
    CellArray cells = CellArray::Allocate(kSide, kSide);
    const LoadReport r =
        LoadValuesFrom(ChunkFile(path), 2, 3, 3, cells, GetParam(), nullptr, &control);
    canceller.request_stop();
    canceller.join();
    EXPECT_EQ(r.Cancelled, !r.Complete());
    for (std::int64_t k = 0; k < std::int64_t{kSide} * kSide; ++k) {
      const auto ix = static_cast<std::int32_t>(k % kSide),
                 iy = static_cast<std::int32_t>(k / kSide);
      const float expected = k < r.PointsRead ? reference[ix][iy].Value : 0.0f;
      ASSERT_EQ(cells[ix][iy].Value, expected) << "point " << k << " of " << r.PointsRead;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, LoadControlThreads, ::testing::Values(1u, 2u, 7u));

} // namespace
