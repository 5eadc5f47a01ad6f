#pragma once
// What the main window draws: the plot from its arrays (a thinned set for moving
// frames), the axes, the colour bar and the texts laid flat over the plot (title,
// value read-out, axis numbers and letters), and the read-out under the pointer.
// Keeps what the last frame drew for the read-out and for tests.
#include "glview/TextFontBlock.h"
#include "plot/OverlayLayout.h"
#include "plot/PlotArrays.h"
#include "plot/PlotRenderer.h"
#include "plot/SceneTransform.h"

#include <functional>
#include <string>
#include <vector>

namespace psiview {

class Form1State;
class TVistor;

class PlotScene {
public:
  // Draws state into window; nothing while busy() (the cells are being written).
  PlotScene(TVistor &window, const Form1State &state, std::function<bool()> busy);

  void DrawScene(RenderPath path);
  void DrawOverlay();
  // The arrays were built from data that go now.
  void ForgetArrays();
  // The GL objects of the scene, while the window's context is current.
  void ReleaseGl();

  // The read-out for the pointer at (x, y) (widget pixels, y down): the grid point
  // drawn nearest within a few pixels, from the last frame's depth and transform.
  // Draws a frame only when the text changes.
  void PointerAt(int x, int y);
  // No read-out; a frame only when there was one.
  void ClearReadout() { SetReadout(std::string()); }
  // No read-out from the next frame on, without drawing (a drag starts).
  void DropReadout() { readout_.clear(); }
  const std::string &ReadoutText() const { return readout_; }

  const SceneTransform &LastSceneTransform() const { return sceneTransform_; }
  const std::vector<PlacedText> &ScreenTexts() const { return screenTexts_; }
  const TextFont &OverlayTextFont() const { return overlayFont_.Current(); }

private:
  void SetReadout(const std::string &text);
  void DrawScreenAnnotations();
  const TextFont &OverlayFont();
  int PixelWidth() const;
  int PixelHeight() const;

  TVistor &window_;
  const Form1State &state_;
  std::function<bool()> busy_;
  PlotArrays arrays_;
  PlotArrays movingArrays_; // the thinned lattice of moving frames
  TextFontBlock overlayFont_;
  std::string readout_;
  SceneTransform sceneTransform_; // of the last frame drawn
  std::vector<PlacedText> screenTexts_;
};

} // namespace psiview
