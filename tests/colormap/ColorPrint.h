#pragma once
// Readable colours in failed assertions: "(r, g, b)". Declared beside ColorRGB's
// namespace so that GoogleTest finds it.
#include "colormap/Palettes.h"

#include <ostream>

namespace psiview {

inline std::ostream &operator<<(std::ostream &os, const ColorRGB &c) {
  return os << "(" << int(c.R) << ", " << int(c.G) << ", " << int(c.B) << ")";
}

} // namespace psiview
