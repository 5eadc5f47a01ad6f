#pragma once
// Which values the contour lines are drawn at: about N round levels (multiples of
// 1, 2, 2.5 or 5 times a power of ten) strictly inside the colour range, or a
// list the user gave. Plain C++.
#include <vector>

namespace psiview {

// The round levels in (lo, hi) whose count is nearest to n (the fewer on a tie);
// none when n < 1, the range is empty or not finite. Ascending.
std::vector<double> RoundLevels(double lo, double hi, int n);

// The given values ascending, repeats and non-finite ones dropped.
std::vector<double> GivenLevels(std::vector<double> values);

// How the levels are asked for: Count round levels, or the Given values when Count is 0.
struct ContourRequest {
  int Count = 0;
  std::vector<double> Given;
};

std::vector<double> ChooseLevels(const ContourRequest &request, double lo, double hi);

} // namespace psiview
