#pragma once
// Real colour channel to byte: truncation toward zero, with everything below 0
// (and NaN) taken as 0 and everything above 255 as 255, so no conversion is undefined
// and no negative real wraps to a large byte.
#include <cstdint>

namespace psiview {

inline std::uint8_t ChannelByte(double channel) {
  if (!(channel > 0.0))
    return 0;
  if (channel >= 255.0)
    return 255;
  return static_cast<std::uint8_t>(channel);
}

} // namespace psiview
