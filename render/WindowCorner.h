#pragma once
// Pixels drawn at the window's lower left corner: draw runs with the raster position
// there (both matrices identity meanwhile, restored afterwards), for images that
// fill the frame pixel for pixel.
#include <functional>

namespace psiview::render {

void AtWindowCorner(const std::function<void()> &draw);

} // namespace psiview::render
