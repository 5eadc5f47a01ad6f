#pragma once
// The map in the main window: whether it is shown, smooth or with contours, the
// pointer's pan, zoom and read-out, and the frame drawn in the window's context
// through the OpenGL backend (each texture tile kept uploaded by an engine of its
// own, so that a pan or a zoom uploads nothing). Also the contours over the 3-D
// surface.
#include "glview/TextFontBlock.h"
#include "map/MapContours.h"
#include "map/MapController.h"
#include "map/MapPicture.h"
#include "plot/PointPick.h"
#include "render/GlEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace psiview {

class Form1State;
class TVistor;

class MapScreen {
public:
  MapScreen(TVistor &window, const Form1State &state);
  ~MapScreen();

  bool Shown = false;
  bool Smooth = false;
  bool ContoursShown = false;
  ContourRequest Contours{10, {}};

  // The map's frame; needs the window's context current (DrawScene).
  void Draw();
  // The contour lines over the 3-D plot, in its scene transform (DrawScene).
  void DrawSurfaceContours();

  // The pointer in widget pixels (Qt's, y down).
  void Press(int x, int y);
  void Move(int x, int y); // a drag's move
  void Release();
  bool Dragging() const { return controller_.Dragging(); }
  void Wheel(int x, int y, double steps);
  void Fit(); // Home
  // The cell under the pointer; the read-out follows it. True when the text changed.
  GridPick CellAt(int x, int y);
  bool PointerAt(int x, int y);
  void ClearReadout() { readout_.clear(); }
  const std::string &ReadoutText() const { return readout_; }

  const MapController &Controller() const { return controller_; }
  const MapPicture &Picture() const { return picture_; }
  const MapContours &ContourLines() const { return contours_; }
  // The labels the last frame drew.
  const MapLabels &Labels() const { return labels_; }
  // The texels and the GL objects go (a new file, the window closing with its
  // context current).
  void ReleaseGl();

private:
  void Prepare(); // pictures, contours and layout for the frame about to be drawn
  int PixelHeight() const;
  double Ratio() const;

  TVistor &window_;
  const Form1State &state_;
  MapController controller_;
  MapPicture picture_;
  MapContours contours_;
  MapLabels labels_;
  TextFontBlock font_;
  std::string readout_;
  std::int64_t maxTexture_ = 0; // from the context, once
  std::vector<std::unique_ptr<render::GlEngine>> tileEngines_;
};

} // namespace psiview
