#pragma once
// Missing values: the words nan, inf and infinity (any case, optionally signed) that
// simulation programs write for a grid point without a value. Such a point is read,
// not an end of the data; its cell holds a quiet NaN, which the extremes, the
// colouring and the drawing pass over.
#include <cmath>
#include <limits>
#include <string_view>

namespace psiview {

inline constexpr float kMissingValue = std::numeric_limits<float>::quiet_NaN();

// Only a missing value makes a cell NaN: the number reader never yields one.
inline bool IsMissing(float value) {
  return std::isnan(value);
}

// The end of the marker that starts at p (a non-blank character), or nullptr when
// the text there is none. A marker stands alone: whitespace or `end` follows it.
const char *MissingMarkerEnd(const char *p, const char *end);

// A whole blank-separated word that is a marker.
bool IsMissingWord(std::string_view word);

} // namespace psiview
