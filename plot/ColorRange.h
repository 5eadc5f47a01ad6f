#pragma once
// The colour range the user chooses: the data's own ("Automatycznie") or a fixed one,
// linear or by decades; what it resolves to for the data shown, and the colour bar's
// ticks over it. Plain C++.
#include "colormap/ColorMapping.h"
#include "grid/CellArray.h"
#include "grid/IndexWindow.h"
#include "plot/ValueScale.h"

#include <cstdint>
#include <string>
#include <vector>

namespace psiview {

struct ColorRangeSetting {
  bool Fixed = false; // Lo..Hi, kept across loads and reloads; else the data's range
  double Lo = 0.0, Hi = 1.0;
  bool Log = false;         // by decades, for positive quantities
  bool MarkOutside = false; // values beyond a fixed range in their own colour
};

// Why a fixed range cannot be used (empty when it can): Lo < Hi, both finite, and
// Lo > 0 on a decade scale. The text is the user's message, in Polish.
std::string ColorRangeProblem(const ColorRangeSetting &setting);

// The positive values of the displayed quantity (ShownValue.h, in single precision)
// over every cell of the window: the least of them (0: none), and how many values
// are at or below zero (NaN not counted).
struct PositiveSummary {
  double MinPositive = 0.0;
  std::int64_t NotPositive = 0;
};
PositiveSummary SummarizePositive(const CellArray &cells, const IndexWindow &window, bool showPsi2);

// The mapping for the data shown. Inactive (the plain range of heights) unless the
// range is fixed, the scale is by decades or the palette diverges. Automatic: the
// data's extremes of the displayed quantity, made symmetric about 0 for a diverging
// palette on a linear scale; by decades from the least positive value to the
// largest. A fixed range that cannot be used (ColorRangeProblem) counts as automatic.
ColorMapping ResolveColorRange(const ColorRangeSetting &setting, const ValueExtremes &extremes,
                               bool showPsi2, std::int16_t paletteKind,
                               const PositiveSummary &positive);

// A tick of the colour bar: where along the bar (0 its lower end, 1 its upper end)
// and its label.
struct BarTick {
  double Position = 0.0;
  std::string Text;
};

// Linear: the lower end, the middle and the upper end ("%4.2e"). By decades: the
// powers of ten in the range (every k-th of them when there are more than mostTicks,
// k the least that leaves at most mostTicks, at least 2), written "1e-03"; when the
// range holds no power of ten, its two ends.
std::vector<BarTick> ColorBarTicks(const ColorMapping &mapping, int mostTicks = 6);

// The mapping the colour bar labels: the colours' own when active, else the plain
// range of the extremes of the displayed quantity (as the bar has always shown).
ColorMapping BarMapping(const ColorMapping &colors, const ValueExtremes &extremes, bool showPsi2);

// The note for the points a decade scale cannot place, which the plot, the map and
// the cuts leave out as missing ones, e.g. "skala log.: pominięto 12 punktów <= 0";
// empty when there are none or the scale is linear.
std::string NotPositiveNote(const ColorMapping &mapping, std::int64_t notPositive);

} // namespace psiview
