#pragma once
// What the main window draws: the plot from its arrays (a thinned set for moving
// frames), the axes, the colour bar and the texts laid flat over the plot (title,
// value read-out, axis numbers and letters), and the read-out under the pointer.
// Keeps what the last frame drew for the read-out and for tests.
#include "glview/TextFontBlock.h"
#include "plot/ColorBar.h"
#include "plot/OverlayLayout.h"
#include "plot/PlotArrays.h"
#include "plot/PlotRenderer.h"
#include "plot/PointPick.h"
#include "plot/SceneTransform.h"
#include "render/SplitDraw.h"
#include "render/VectorPicture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
  // Runs a long build of the still frame's arrays off the GUI thread (the window's
  // progress panel). Unset, every build runs in the frame that needs it.
  using BuildRunner = std::function<void(const std::function<void(BuildProgress *)> &build)>;
  BuildRunner RunBuild;
  // Builds through RunBuild from this many lattice points on (0: two million, some
  // 50 ms of building).
  std::int64_t BuildWorkerPoints = 0;
  // Builds now what the next still frame draws: a long build through RunBuild. A
  // frame of a shown window that finds a long build to do does not draw the plot
  // but has this run right after it.
  void PrepareArrays();
  void SetTextPass(TextPass pass) { textPass_ = pass; }
  // More lattice points than a vector picture takes as polygons (kVectorPlotPoints).
  bool PlotWantsImage() const;
  std::uint64_t ArrayBuilds() const { return arrays_.BuildCount(); }
  void DrawOverlay();
  // Frees the arrays built from data that go now, before new cells are allocated
  // (the surface's copy of its lattice takes 8 bytes a point). Only memory: the
  // arrays rebuild by themselves whenever what they were built from changes.
  void ForgetArrays();
  // Still frames share large surfaces among so many GL contexts (below 2: none).
  void SplitAmong(unsigned contexts);
  std::uint64_t SharedSurfaceDraws() const { return split_ ? split_->SharedDraws() : 0; }
  // The GL objects of the scene, while the window's context is current.
  void ReleaseGl();

  // The read-out for the pointer at (x, y) (widget pixels, y down): the grid point
  // drawn nearest within a few pixels, from the last frame's depth and transform.
  // Draws a frame only when the text changes.
  void PointerAt(int x, int y);
  // The grid point drawn nearest the pointer at (x, y), as the read-out finds it.
  GridPick PickAt(int x, int y);
  // No read-out; a frame only when there was one.
  void ClearReadout() { SetReadout(std::string()); }
  // No read-out from the next frame on, without drawing (a drag starts).
  void DropReadout() { readout_.clear(); }
  const std::string &ReadoutText() const { return readout_; }

  const SceneTransform &LastSceneTransform() const { return sceneTransform_; }
  const std::vector<PlacedText> &ScreenTexts() const { return screenTexts_; }
  const TextFont &OverlayTextFont() const { return overlayFont_.Current(); }

private:
  TextPass textPass_ = TextPass::All;
  void SetReadout(const std::string &text);
  bool LongBuild(const PlotView &view) const;
  // True when this frame leaves the build to PrepareArrays (queued here).
  bool DeferBuild(const PlotView &view);
  void DrawScreenAnnotations();
  const TextFont &OverlayFont();
  PlotColors Colors() const;                                         // of the state's theme
  ColorBarContent BarContent(const TextFont &font, int width) const; // ticks and note
  int PixelWidth() const;
  int PixelHeight() const;

  TVistor &window_;
  const Form1State &state_;
  std::function<bool()> busy_;
  PlotArrays arrays_;
  PlotArrays movingArrays_; // the thinned lattice of moving frames
  // Still frames' large surfaces are shared among GL contexts of their own.
  std::unique_ptr<render::SplitDraw> split_;
  bool buildQueued_ = false;
  std::optional<PlotBuildKey> failedBuild_; // drawn immediately: its build threw
  TextFontBlock overlayFont_;
  std::string readout_;
  SceneTransform sceneTransform_; // of the last frame drawn
  std::vector<PlacedText> screenTexts_;
};

} // namespace psiview
