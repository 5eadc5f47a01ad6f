#pragma once
// Pictures of one frame's opaque, depth-tested geometry drawn in order on separate
// contexts, merged as one context drawing it all in that order with GL_LESS would
// have left its colour and depth buffers: a pixel takes a later picture's colour and
// depth only where that depth is strictly less, so that ties keep what came first.
#include <cstdint>
#include <span>

namespace psiview::render {

// One picture: RGBA bytes and depths (0..1, as GL reads them as floats), pixel for
// pixel, of the same size.
struct DepthPicture {
  std::span<std::uint8_t> Rgba;
  std::span<float> Depth;
};
struct ConstDepthPicture {
  std::span<const std::uint8_t> Rgba;
  std::span<const float> Depth;
};

// Merges later (drawn after what into holds) into into. Pictures of different
// sizes are a programming error: nothing is merged then and false returned.
bool MergeByDepth(DepthPicture into, ConstDepthPicture later);

} // namespace psiview::render
