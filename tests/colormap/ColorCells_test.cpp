/*
 * Checks that ColorCells, whatever its thread count, paints the same bytes as the plain loop, and
 * that both paint just the cells they should. MakeCells gives the same heights at each call and
 * fills in kMarker, so a cell still holding kMarker afterwards counts as unpainted. Params
 * supplies settings that fit those heights, one of the two loops paints in place, and Colours
 * flattens the result for comparison. Further tests pin the step lattice, windows off the array,
 * value mappings, progress counts, and heights that are NaN or a rounding step too high.
 */
#include "colormap/ColorCells.h"
#include "colormap/Palettes.h"
#include "colormap/Spectral.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace psiview;

namespace {

// Must stay a colour the tested palettes do not give for these heights, or painted cells would be
// counted as untouched.
const ColorRGB kMarker{1, 2, 3};

// Values spread over [-2, 2] with repeats and exact zeros, every colour marked.
CellArray MakeCells(std::int32_t nx, std::int32_t ny) {
  CellArray cells = CellArray::Allocate(nx, ny);
  for (std::int32_t ix = 0; ix < nx; ++ix)
    for (std::int32_t iy = 0; iy < ny; ++iy) {
      // No randomness, since callers compare arrays from separate calls. k % 5 equals (ix + 2 iy)
      // % 5, so about one cell in five is exactly zero: (1, 2) has k = 31 + 34 = 65.
      const int k = ix * 31 + iy * 17;
      cells[ix][iy].Value = (k % 5 == 0) ? 0.0f : static_cast<float>(std::sin(k * 0.37) * 2.0);
      cells[ix][iy].Color = kMarker;
    }
  return cells;
}

// The scaled values just fill the height range: 2 * 3.0 = 6 for Psi, and 2 * 2 * 1.5 = 6 for its
// square, whose range starts at 0. Tests that set their own cell values overwrite the scale and
// the ends afterwards.
ColorParams Params(IndexWindow w, std::int32_t step, bool psi2, std::int16_t kind) {
  ColorParams p;
  p.Window = w;
  p.Step = step;
  p.ShowPsi2 = psi2;
  p.ScaleFactor = psi2 ? 6.0 / 4.0 : 3.0;
  p.ZMin = psi2 ? 0.0 : -6.0;
  p.ZMax = 6.0;
  p.PaletteKind = kind;
  return p;
}

// Cell (ix, iy) lands at ix * Ny + iy, so element 0 is cell (0, 0).
std::vector<ColorRGB> Colours(const CellArray &cells) {
  std::vector<ColorRGB> out;
  for (std::int32_t ix = 0; ix < cells.Nx(); ++ix)
    for (std::int32_t iy = 0; iy < cells.Ny(); ++iy)
      out.push_back(cells[ix][iy].Color);
  return out;
}

// Windows are written {IxFrom, IxTo, IyFrom, IyTo} with both ends included: {0, 36, 0, 22} is the
// whole 37 x 23 grid.
struct WindowCase {
  IndexWindow Window;
  std::int32_t Step;
  bool ShowPsi2;
};

class ColorCellsMatchesPlain : public testing::TestWithParam<std::tuple<WindowCase, std::int16_t>> {
};

TEST_P(ColorCellsMatchesPlain, SameBytesForEveryThreadCount) {
  const auto &[wc, kind] = GetParam();
  const ColorParams p = Params(wc.Window, wc.Step, wc.ShowPsi2, kind);
  CellArray reference = MakeCells(37, 23);
  ColorCellsPlain(reference, p);
  const std::vector<ColorRGB> expected = Colours(reference);
  // Covers a count of zero and one larger than the 37 columns, where some threads can be left
  // without a column.
  for (unsigned threads : {0u, 1u, 2u, 3u, 7u, 64u}) {
    // Fresh cells each round: on reused ones a skipped cell would still show the right colour from
    // the round before.
    CellArray cells = MakeCells(37, 23);
    ColorCells(cells, p, threads);
    EXPECT_EQ(Colours(cells), expected) << threads << " threads";
  }
}

// Besides whole and inner windows there is one reaching past all four sides, a single column, and
// steps of 0 and -5. For those steps the test asks only that both loops agree.
INSTANTIATE_TEST_SUITE_P(
    WindowsStepsPalettes, ColorCellsMatchesPlain,
    testing::Combine(
        testing::Values(WindowCase{{0, 36, 0, 22}, 1, false}, WindowCase{{0, 36, 0, 22}, 3, true},
                        WindowCase{{5, 30, 2, 19}, 2, false},
                        WindowCase{{-7, 50, -4, 40}, 4, false}, WindowCase{{3, 3, 0, 22}, 1, true},
                        WindowCase{{0, 36, 0, 22}, 0, false}, WindowCase{{0, 36, 0, 22}, -5, true}),
        testing::Values<std::int16_t>(0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12)));

// An active mapping colours by the displayed value: each cell gets MappedColor of it,
// for every thread count, the spectral palettes' tables included.
class ColorCellsWithMapping : public testing::TestWithParam<std::tuple<std::int16_t, bool, bool>> {
};

TEST_P(ColorCellsWithMapping, EachCellGetsTheMappedColourOfItsValue) {
  const auto &[kind, log, psi2] = GetParam();
  ColorParams p = Params({0, 36, 0, 22}, 1, psi2, kind);
  p.Mapping.Active = true;
  p.Mapping.Log = log;
  // Both ranges are narrower than the data, so their ends are exercised: heights near 2 or -2 fall
  // outside -1.25..1.5, and the decade scale meets exact zeros, negative heights and squares up to
  // 4.
  p.Mapping.Lo = log ? 1e-2 : -1.25;
  p.Mapping.Hi = log ? 3.0 : 1.5;
  p.Mapping.MarkOutside = !log;
  CellArray reference = MakeCells(37, 23);
  ColorCellsPlain(reference, p);
  for (std::int32_t ix = 0; ix < 37; ++ix)
    for (std::int32_t iy = 0; iy < 23; ++iy) {
      const float v = reference[ix][iy].Value;
      // The square is taken in single precision and only then widened. Squaring in double would
      // give slightly different values and could shift a colour by one. ScaleFactor plays no part
      // here.
      const double shown = psi2 ? static_cast<double>(v * v) : v;
      ASSERT_EQ(reference[ix][iy].Color, MappedColor(p.Mapping, kind, shown)) << ix << " " << iy;
    }
  for (unsigned threads : {1u, 3u, 64u}) {
    CellArray cells = MakeCells(37, 23);
    ColorCells(cells, p, threads);
    EXPECT_EQ(Colours(cells), Colours(reference)) << threads << " threads";
  }
}

INSTANTIATE_TEST_SUITE_P(PalettesAndScales, ColorCellsWithMapping,
                         testing::Combine(testing::Values<std::int16_t>(0, 1, 3, 4, 6, 10, 11),
                                          testing::Bool(), testing::Bool()));

TEST(MappedColor, MarksWhatTheRangeCannotPlace) {
  ColorMapping m;
  m.Active = true;
  m.Lo = 1e-3;
  m.Hi = 10;
  m.Log = true;
  // Not positive on decades: coloured as a missing value is, the lower end (the plot
  // leaves such points out), never a marking colour.
  const ColorRGB lowerEnd = PaletteColor(6, -3.0, 1.0, -3.0);
  // Zero, negative and NaN have no place on decades, yet IsMarked must be false for them too.
  for (const double v : {0.0, -0.0, -5.0, -1e300, std::nan("")}) {
    EXPECT_EQ(MappedColor(m, 6, v), lowerEnd) << v;
    EXPECT_FALSE(IsMarked(m, v)) << v;
  }
  // Keeps the loop above from passing merely because everything gets the lower end: 1.0 lies three
  // quarters up the decades -3..1.
  EXPECT_NE(MappedColor(m, 6, 1.0), lowerEnd);
  // A decade scale with no positive end places nothing at all.
  ColorMapping none = m;
  // Even 1.0, inside 0..10, is unplaceable, because a lower end of 0 has no finite logarithm.
  none.Lo = 0;
  for (const double v : {1.0, 0.0, -5.0})
    EXPECT_EQ(MappedColor(none, 6, v), kUnplaceableColor) << v;
  EXPECT_EQ(MappedColor(m, 0, 1e-1), PaletteGrey(-1.0, 1.0, -3.0)); // half way in decades
  EXPECT_EQ(MappedColor(m, 0, 1e6), PaletteGrey(1.0, 1.0, -3.0));   // the upper end
  m.Log = false;
  m.Lo = -1;
  m.Hi = 1;
  // Until MarkOutside is set, a value beyond the range takes the colour of the nearer end.
  EXPECT_EQ(MappedColor(m, 0, 5.0), PaletteGrey(1.0, 1.0, -1.0));
  m.MarkOutside = true;
  EXPECT_EQ(MappedColor(m, 0, 5.0), kOutsideColor);
  EXPECT_EQ(MappedColor(m, 0, -1.5), kOutsideColor);
  // The ends belong to the range, so a value equal to Hi is not marked.
  EXPECT_EQ(MappedColor(m, 0, 1.0), PaletteGrey(1.0, 1.0, -1.0));
}

// A progress counts every cell painted, across the batches of many rows it is told in,
// and changes no byte.
TEST(ColorCells, ProgressCountsEveryCellPaintedAndChangesNoByte) {
  struct Case {
    IndexWindow Window;
    std::int32_t Step;
    unsigned Threads;
  };
  // The third window starts left of the array. Its columns run 0, 3, ..., 648 (217) and its rows
  // 20, 23, ..., 479 (154), so 33418 cells are painted. The last window misses the array.
  const Case cases[] = {{{0, 699, 0, 499}, 1, 1},
                        {{0, 699, 0, 499}, 1, 3},
                        {{-9, 650, 20, 480}, 3, 4},
                        {{0, 699, 7, 7}, 1, 2},
                        {{800, 900, 0, 499}, 1, 2}};
  for (const Case &c : cases) {
    const ColorParams p = Params(c.Window, c.Step, false, 4);
    CellArray reference = MakeCells(700, 500);
    ColorCells(reference, p, c.Threads);
    CellArray cells = MakeCells(700, 500);
    ColorProgress progress;
    ColorCells(cells, p, c.Threads, &progress);
    const std::int64_t painted = CellsToColor(cells, p);
    std::int64_t marked = 0;
    for (const ColorRGB &colour : Colours(reference))
      marked += colour == kMarker ? 1 : 0;
    // The count is checked against the run without a progress, by counting the cells that lost
    // their marker.
    EXPECT_EQ(painted, std::int64_t{700} * 500 - marked) << c.Window.IxFrom << " " << c.Step;
    EXPECT_EQ(progress.CellsTotal.load(), painted);
    EXPECT_EQ(progress.CellsDone.load(), painted);
    // With nothing to paint the fraction is 0, not the NaN that 0 / 0 would give.
    EXPECT_DOUBLE_EQ(progress.Fraction(), painted > 0 ? 1.0 : 0.0);
    EXPECT_EQ(Colours(cells), Colours(reference));
  }
}

TEST(ColorCells, PlainLoopGivesThePaletteColourOfTheCellHeight) {
  CellArray cells = MakeCells(4, 3);
  const ColorParams p = Params({0, 3, 0, 2}, 1, false, 1);
  ColorCellsPlain(cells, p);
  for (std::int32_t ix = 0; ix < 4; ++ix)
    for (std::int32_t iy = 0; iy < 3; ++iy) {
      // The loop rounds the scaled height to single precision before the palette sees it, so the
      // expected value must do the same.
      const double h = static_cast<float>(cells[ix][iy].Value * 3.0);
      EXPECT_EQ(cells[ix][iy].Color, PaletteN5(h, 6.0, -6.0)) << ix << "," << iy;
    }
}

TEST(ColorCells, StepTwoColoursOnlyTheEvenLattice) {
  for (bool plain : {false, true}) {
    CellArray cells = MakeCells(5, 5);
    // Palette 5 gives one colour whatever the height, so the colour tells only whether a cell was
    // painted. Step 2 over 0..4 hits 0, 2 and 4 each way, hence 9 cells.
    const ColorParams p = Params({0, 4, 0, 4}, 2, false, 5);
    plain ? ColorCellsPlain(cells, p) : ColorCells(cells, p, 2);
    int coloured = 0;
    for (std::int32_t ix = 0; ix < 5; ++ix)
      for (std::int32_t iy = 0; iy < 5; ++iy) {
        const bool onLattice = ix % 2 == 0 && iy % 2 == 0;
        EXPECT_EQ(cells[ix][iy].Color, onLattice ? (ColorRGB{255, 0, 0}) : kMarker);
        coloured += onLattice;
      }
    EXPECT_EQ(coloured, 9);
  }
}

// Clamping the window to column 0 before stepping would paint the even columns instead.
TEST(ColorCells, LatticeKeepsItsPhaseWhenTheWindowStartsLeftOfTheArray) {
  CellArray cells = MakeCells(6, 1);
  ColorCells(cells, Params({-3, 10, 0, 0}, 2, false, 5), 1);
  // Lattice -3, -1, 1, 3, 5: only the odd columns lie in the array.
  for (std::int32_t ix = 0; ix < 6; ++ix)
    EXPECT_EQ(cells[ix][0].Color, ix % 2 ? (ColorRGB{255, 0, 0}) : kMarker) << ix;
}

TEST(ColorCells, ShowPsi2ColoursTheSquaredHeight) {
  CellArray cells = CellArray::Allocate(1, 1);
  cells[0][0].Value = -2.0f;
  ColorParams p = Params({0, 0, 0, 0}, 1, true, 0);
  // Squaring comes before scaling: 4 * 0.5 = 2 is half of 0..4 and gives 127. Scaling first would
  // give 1 and grey 63.
  p.ScaleFactor = 0.5;
  p.ZMin = 0.0;
  p.ZMax = 4.0;
  ColorCells(cells, p);
  EXPECT_EQ(cells[0][0].Color, PaletteGrey(4.0 * 0.5, 4.0, 0.0));
  EXPECT_EQ(cells[0][0].Color, (ColorRGB{127, 127, 127}));
}

TEST(ColorCells, HeightARoundingStepAboveTheTopTakesTheTopColour) {
  // 0.1f * 3 in single precision lies above the double product that ZMax holds.
  CellArray cells = CellArray::Allocate(1, 2);
  cells[0][0].Value = 0.1f;
  cells[0][1].Value = -0.1f;
  ColorParams p = Params({0, 0, 0, 1}, 1, false, 3);
  p.ScaleFactor = 3.0;
  p.ZMax = double(0.1f) * 3.0;
  p.ZMin = -p.ZMax;
  // Guards the premise: if the rounded height did not exceed ZMax, the checks below would prove
  // nothing.
  ASSERT_GT(static_cast<double>(static_cast<float>(0.1f * 3.0)), p.ZMax);
  for (bool plain : {false, true}) {
    plain ? ColorCellsPlain(cells, p) : ColorCells(cells, p);
    EXPECT_EQ(cells[0][0].Color, PaletteWavelength(p.ZMax, p.ZMax, p.ZMin));
    EXPECT_EQ(cells[0][0].Color, (ColorRGB{76, 0, 0}));
    EXPECT_EQ(cells[0][1].Color, (ColorRGB{76, 0, 76}));
  }
}

TEST(ColorCells, NothingHappensWithoutCellsOrWithAWindowOffTheArray) {
  CellArray none;
  ColorCells(none, Params({0, 4, 0, 4}, 1, false, 0));
  ColorCellsPlain(none, Params({0, 4, 0, 4}, 1, false, 0));
  EXPECT_FALSE(none.IsAllocated());

  CellArray empty = CellArray::Allocate(0, 3);
  ColorCells(empty, Params({0, 4, 0, 4}, 1, false, 0));
  EXPECT_EQ(empty.Size(), 0u);

  // Right of, left of and beyond the rows of the 5 x 3 array, then reversed in each direction. In
  // the last one, a 32-bit index stepped past 2147483647 would overflow.
  const std::vector<IndexWindow> offArray = {{5, 9, 0, 2}, {-9, -1, 0, 2},
                                             {0, 4, 3, 8}, {4, 0, 0, 2},
                                             {0, 4, 2, 0}, {2147483647, 2147483647, 0, 0}};
  for (const IndexWindow &w : offArray) {
    CellArray cells = MakeCells(5, 3);
    ColorCells(cells, Params(w, 1, false, 5));
    ColorCellsPlain(cells, Params(w, 1, false, 5));
    for (const ColorRGB &c : Colours(cells))
      EXPECT_EQ(c, kMarker) << w.IxFrom << ".." << w.IxTo << " x " << w.IyFrom << ".." << w.IyTo;
  }
}

// From 0 the next index is 2147483647, past the window, so 15 of the 16 cells keep their marker.
TEST(ColorCells, HugeStepColoursTheFirstCellOnly) {
  CellArray cells = MakeCells(4, 4);
  ColorCells(cells, Params({0, 3, 0, 3}, 2147483647, false, 5));
  const std::vector<ColorRGB> c = Colours(cells);
  EXPECT_EQ(c[0], (ColorRGB{255, 0, 0}));
  EXPECT_EQ(std::count(c.begin(), c.end(), kMarker), 15);
}

TEST(ColorCells, NaNValuesGetAColourWithoutFault) {
  CellArray cells = CellArray::Allocate(2, 1);
  cells[0][0].Value = std::numeric_limits<float>::quiet_NaN();
  cells[1][0].Value = 1.0f;
  ColorParams p = Params({0, 1, 0, 0}, 1, false, 0);
  // With ZMax still 6 from Params, 1.0 scales to the top and turns white, which shows the NaN
  // beside it does not spread. Converting NaN to a byte is undefined in C++, so it must be caught
  // earlier.
  p.ScaleFactor = 6.0;
  p.ZMin = 0.0;
  ColorCells(cells, p);
  EXPECT_EQ(cells[0][0].Color, (ColorRGB{0, 0, 0}));
  EXPECT_EQ(cells[1][0].Color, (ColorRGB{255, 255, 255}));
}

} // namespace
