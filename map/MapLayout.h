#pragma once
// Where the map goes in the window, and the pan and zoom that move it there. All in
// window pixels with y up from the lower edge (as OpenGL counts them). The frame is
// the rectangle the map fills when fitted: equal aspect (one data unit as long on
// both axes), as large as the window allows once the furniture's room and a margin
// are kept free, centred in the space left. Panning and zooming move the map
// inside that frame; what falls outside it is not drawn. Plain C++.
#include "map/MapLattice.h"
#include "plot/OverlayLayout.h"

namespace psiview {

// Room kept free around the frame for the axes' numbers and letters (left,
// bottom), the colour bar and its labels (right) and the file's name (top).
struct MapRoom {
  double Left = 0, Right = 0, Bottom = 0, Top = 0;
  double Margin = 0; // more on every side
};

// The largest rectangle of the extent's aspect inside the window less the room,
// centred in what is left; empty (zero size) when nothing is left or the extent is.
PixelRect FitFrame(const DataRect &extent, int width, int height, const MapRoom &room);

// Data coordinates to pixels: pixel = frame centre + (data - Centre) * Scale.
struct MapCamera {
  double CenterX = 0, CenterY = 0;
  double Scale = 1; // pixels per data unit, on both axes

  double PixelX(const PixelRect &frame, double x) const {
    return frame.CentreX() + (x - CenterX) * Scale;
  }
  double PixelY(const PixelRect &frame, double y) const {
    return (frame.Y0 + frame.Y1) * 0.5 + (y - CenterY) * Scale;
  }
  double DataX(const PixelRect &frame, double px) const {
    return CenterX + (px - frame.CentreX()) / Scale;
  }
  double DataY(const PixelRect &frame, double py) const {
    return CenterY + (py - (frame.Y0 + frame.Y1) * 0.5) / Scale;
  }
  // What the frame shows, in data coordinates.
  DataRect Visible(const PixelRect &frame) const;
};

// The camera that puts the extent exactly on the frame.
MapCamera FitCamera(const DataRect &extent, const PixelRect &frame);

// The map shifted by (dx, dy) pixels, as a drag moves it.
void PanBy(MapCamera &camera, double dx, double dy);

// Zoomed by `factor` (> 1: in) about the pixel (px, py): the data point under it
// stays there. The scale stays within minScale..maxScale.
void ZoomAbout(MapCamera &camera, const PixelRect &frame, double px, double py, double factor,
               double minScale, double maxScale);

// The zoom's limits for a lattice fitted at fitScale: out to a hundredth of the
// fit, in until two cells fill the frame's shorter side (pixel positions then
// stay well inside what single precision resolves).
double MinMapScale(double fitScale);
double MaxMapScale(double fitScale, const MapLattice &lattice);

// A pointer at widget pixel (x, y) (Qt's: y down from the top, whole pixels) as the
// centre of that pixel in the layout's counting.
inline void PointerPixel(int x, int y, int height, double &px, double &py) {
  px = x + 0.5;
  py = height - y - 0.5;
}

} // namespace psiview
