#pragma once
// Round tick values for an axis: multiples of 1, 2 or 5 times a power of ten that
// lie in the axis range, 4 to 8 of them wherever such a step exists, and their text
// (with a full stop whatever the locale). Plain C++.
#include <string>
#include <vector>

namespace psiview {

struct AxisTicks {
  double Step = 0; // the spacing; 0 for a single-valued range
  std::vector<double> Values;
};

// Ticks in [min(from, to), max(from, to)] (widened by 1e-9 of its width, so an end
// a rounding error short of a round value keeps its tick), listed from `from` towards `to` (a
// reversed range gives them in descending order). A range of zero width gives the
// one value itself; a range that is not finite gives none.
AxisTicks ChooseTicks(double from, double to);
// The same for an axis of values read as floats (the heights): an end within float's
// rounding of a round value keeps its tick too, so that a sheet of 0.7 (read as
// 0.699999988) sits at the tick "0.7", not above "0.6".
AxisTicks ChooseValueTicks(double from, double to);

// The tick value with as many decimals as the step needs ("0.25", "-3", "1.5e-06");
// a value within a rounding error of zero is written "0".
std::string TickText(double value, double step);

// The same in the one form of all the axis's ticks: fixed or scientific and the
// decimals as its largest tick and its step need, so that "5.0e+29" stands beside
// "1.0e+30", not "5e+29".
std::string TickText(double value, const AxisTicks &ticks);

// printf's "%4.2e" with a full stop, whatever the C library's locale.
std::string ScientificText(double value);

// A short general form (6 significant digits, full stop) for read-outs.
std::string GeneralText(double value);

} // namespace psiview
