#pragma once
// The box a camera fit frames: the plot's frame box, display window around the
// origin and the walls' height, taken from the view's numbers.
#include "glview/CameraFit.h"
#include "plot/PlotView.h"

namespace psiview {

FitBox FrameBoxExtent(const PlotView &view);

} // namespace psiview
