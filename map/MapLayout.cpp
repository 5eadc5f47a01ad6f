/*
 * Computes the frame a map fills and the camera arithmetic that fits, pans and zooms it. FitCamera
 * expects a frame shaped by FitFrame, and PanBy and ZoomAbout then change only the camera, leaving
 * the frame alone.
 */
#include "map/MapLayout.h"

#include <algorithm>
#include <cmath>

namespace psiview {

PixelRect FitFrame(const DataRect &extent, int width, int height, const MapRoom &room) {
  const double x0 = room.Left + room.Margin, x1 = width - room.Right - room.Margin;
  const double y0 = room.Bottom + room.Margin, y1 = height - room.Top - room.Margin;
  const double w = extent.Width(), h = extent.Height();
  // The negated comparisons also turn away NaN sizes.
  if (!(x1 > x0) || !(y1 > y0) || !(w > 0) || !(h > 0) || !std::isfinite(w / h))
    return {};
  // The tighter axis decides: an extent of 4 x 2 in 600 x 500 free pixels gets scale 150 and a
  // frame of 600 x 300.
  const double scale = std::min((x1 - x0) / w, (y1 - y0) / h);
  const double fw = w * scale, fh = h * scale;
  const double cx = (x0 + x1) * 0.5, cy = (y0 + y1) * 0.5;
  return {cx - fw * 0.5, cy - fh * 0.5, cx + fw * 0.5, cy + fh * 0.5};
}

DataRect MapCamera::Visible(const PixelRect &frame) const {
  return {DataX(frame, frame.X0), DataY(frame, frame.Y0), DataX(frame, frame.X1),
          DataY(frame, frame.Y1)};
}

MapCamera FitCamera(const DataRect &extent, const PixelRect &frame) {
  MapCamera camera;
  camera.CenterX = (extent.X0 + extent.X1) * 0.5;
  camera.CenterY = (extent.Y0 + extent.Y1) * 0.5;
  const double w = extent.Width();
  // The width alone is enough, since FitFrame keeps the extent's aspect.
  camera.Scale = w > 0 && frame.X1 > frame.X0 ? (frame.X1 - frame.X0) / w : 1.0;
  return camera;
}

void PanBy(MapCamera &camera, double dx, double dy) {
  // The centre moves against the drag: 10 pixels right at scale 5 lowers CenterX by 2, which
  // shifts the map right.
  camera.CenterX -= dx / camera.Scale;
  camera.CenterY -= dy / camera.Scale;
}

void ZoomAbout(MapCamera &camera, const PixelRect &frame, double px, double py, double factor,
               double minScale, double maxScale) {
  if (!(factor > 0) || !std::isfinite(factor))
    return;
  // The data point has to be read before the scale changes; the centre is then solved so that it
  // falls on the same pixel.
  const double x = camera.DataX(frame, px), y = camera.DataY(frame, py);
  // std::clamp needs ordered limits, so the upper one is raised to minScale if it lies below.
  camera.Scale = std::clamp(camera.Scale * factor, minScale, std::max(minScale, maxScale));
  camera.CenterX = x - (px - frame.CentreX()) / camera.Scale;
  camera.CenterY = y - (py - (frame.Y0 + frame.Y1) * 0.5) / camera.Scale;
}

double MinMapScale(double fitScale) {
  return fitScale * 1e-2;
}

double MaxMapScale(double fitScale, const MapLattice &lattice) {
  const double cells = static_cast<double>(std::min(lattice.Columns(), lattice.Rows()));
  // 200 cells on the shorter side allow 100 times the fit; one or two cells allow no zoom beyond
  // it.
  return fitScale * std::max(1.0, cells / 2);
}

} // namespace psiview
