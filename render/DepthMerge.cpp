/*
 * Compares two pictures pixel by pixel and copies the nearer later pixels, once all buffer sizes
 * are known to match.
 */
#include "render/DepthMerge.h"

#include <cstddef>

namespace psiview::render {

bool MergeByDepth(DepthPicture into, ConstDepthPicture later) {
  const std::size_t pixels = into.Depth.size();
  if (later.Depth.size() != pixels || into.Rgba.size() != 4 * pixels ||
      later.Rgba.size() != 4 * pixels)
    return false;
  for (std::size_t p = 0; p < pixels; ++p) {
    // The negated test also skips a NaN depth on either side.
    if (!(later.Depth[p] < into.Depth[p]))
      continue;
    into.Depth[p] = later.Depth[p];
    for (std::size_t c = 4 * p; c < 4 * p + 4; ++c)
      into.Rgba[c] = later.Rgba[c];
  }
  return true;
}

} // namespace psiview::render
