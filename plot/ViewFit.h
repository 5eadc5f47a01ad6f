#pragma once
// The box a camera fit frames: the plot's frame box, display window around the
// origin and the walls' height, taken from the view's numbers.
#include "glview/CameraFit.h"
#include "plot/PlotView.h"

namespace psiview {

FitBox FrameBoxExtent(const PlotView &view);

// The box widened in x and y by `share` of its extent at each side: the room the
// axes' numbers take outside the frame box.
FitBox WithLabelRoom(const FitBox &box, double share);
inline constexpr double kAxisLabelRoom = 0.12;

} // namespace psiview
