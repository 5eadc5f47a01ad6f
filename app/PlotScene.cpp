/*
 * Turns the current state into a frame: DrawScene draws the surface, records the transform it was
 * drawn with and lays the texts out from it, while DrawOverlay adds the colour or phase bar. A
 * long array build for an exposed window is postponed: that frame goes without a plot,
 * PrepareArrays runs from the event loop, and another frame is requested. Picking works backwards
 * from the last frame, combining its depth values with the stored transform, and a changed
 * read-out causes a new frame. Drawing, building and picking all give up while busy_() is true.
 */
#include "app/PlotScene.h"

#include "render/VectorPicture.h"

#include "glview/AnsiWestern.h"
#include "glview/Vistor.h"
#include "plot/Axes.h"
#include "plot/AxisTicks.h"
#include "plot/ColorBar.h"
#include "plot/Form1State.h"
#include "plot/PhaseBar.h"
#include "plot/PlotLattice.h"
#include "plot/PointPick.h"
#include "plot/ReadoutText.h"
#include "plot/ScreenText.h"
#include "plot/Theme.h"
#include "render/GlEngine.h"

#include <QFileInfo>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace psiview {

namespace {

// The overlay's fonts hold the ANSI Western letters only: Polish ones are shown by
// their base letter rather than as '?'.
std::string OverlayText(const std::string &utf8) {
  std::u16string text = QString::fromStdString(utf8).toStdU16String();
  // The two strings are paired by position, so a letter added to one needs its base letter at the
  // same index in the other. The letter ó is not listed because the Western set has it.
  const std::u16string from = u"ąćęłńśźżĄĆĘŁŃŚŹŻ", to = u"acelnszzACELNSZZ";
  for (char16_t &c : text)
    if (const auto at = from.find(c); at != std::u16string::npos)
      c = to[at];
  return AnsiWesternBytes(text);
}

// Words laid into lines no wider than `width` pixels.
std::vector<std::string> Wrapped(const std::string &text, const TextFont &font, double width) {
  std::vector<std::string> lines;
  std::string line, word;
  const auto flush = [&] {
    if (!line.empty())
      lines.push_back(line);
    line.clear();
  };
  // Runs one step past the end, so that the end of the text closes the last word just as a space
  // would.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ' ') {
      word += text[i];
      continue;
    }
    if (word.empty())
      continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    // The width is tested only when the line already holds something, so a single word wider than
    // the limit still gets a line of its own.
    if (!line.empty() && MeasureText(font, longer).Width > width)
      flush();
    line = line.empty() ? word : line + " " + word;
    word.clear();
  }
  flush();
  return lines;
}

} // namespace

// The window and the state are kept by reference, so both must outlive the scene.
PlotScene::PlotScene(TVistor &window, const Form1State &state, std::function<bool()> busy)
    : window_(window), state_(state), busy_(std::move(busy)) {}

void PlotScene::SplitAmong(unsigned contexts) {
  if (contexts < 2)
    split_.reset();
  else if (split_ == nullptr || split_->Workers() != contexts)
    split_ = std::make_unique<render::SplitDraw>(contexts);
}

bool PlotScene::LongBuild(const PlotView &view) const {
  const std::int64_t from = BuildWorkerPoints > 0 ? BuildWorkerPoints : 2'000'000;
  return PlotArrays::PointsToBuild(view) >= from;
}

bool PlotScene::DeferBuild(const PlotView &view) {
  // The native window handle is null until the toolkit has created one. Hidden or unexposed
  // windows, and an unset RunBuild, make the frame build its own arrays.
  const QWindow *shown = window_.window()->windowHandle();
  if (!RunBuild || !window_.isVisible() || shown == nullptr || !shown->isExposed() ||
      !arrays_.NeedsBuild(view) || !LongBuild(view))
    return false; // a picture grabbed from a hidden window builds in its frame
  // Frames drawn before the event loop gets round to the timer share one queued build. The window
  // is the timer's context object, so the call is dropped if the window is destroyed first.
  if (!buildQueued_) {
    buildQueued_ = true;
    QTimer::singleShot(0, &window_, [this] {
      // Cleared before the build, so that a build that throws does not block later ones from being
      // queued.
      buildQueued_ = false;
      PrepareArrays();
      window_.update();
    });
  }
  return true;
}

void PlotScene::PrepareArrays() {
  // The view is read afresh, because the state may have changed since the build was queued.
  const PlotView view = state_.View();
  if (busy_() || !arrays_.NeedsBuild(view))
    return;
  if (!RunBuild || !LongBuild(view)) {
    arrays_.Prepare(view);
    return;
  }
  try {
    // The lambda refers to the local view, so RunBuild must not return before the build has ended.
    RunBuild([this, &view](BuildProgress *progress) { arrays_.Prepare(view, progress); });
  } catch (...) {
    failedBuild_ = KeyOf(view); // not queued again: drawn without arrays
    throw;
  }
}

void PlotScene::DrawScene(RenderPath path) {
  if (busy_())
    return; // the cells are being written
  if (textPass_ == TextPass::TextsOnly) {
    // Placed as the frame before placed them: the same view.
    if (HasPlotData(state_.View()))
      DrawScreenAnnotations();
    return;
  }
  PlotView view = state_.View();
  // A view whose build threw is drawn without arrays, which also keeps it from reaching DeferBuild
  // and failing again on each frame. A different view clears the mark and may build again.
  if (path == RenderPath::Arrays && failedBuild_) {
    if (HasPlotData(view) && *failedBuild_ == KeyOf(view))
      path = RenderPath::Immediate;
    else
      failedBuild_.reset();
  }
  const int thinning = window_.DrawThinning();
  render::GlEngine gl(thinning > 1 ? nullptr : split_.get());
  if (thinning > 1) {
    // A moving frame: the same window and colours on a coarser lattice, kept in
    // arrays of its own so that the full ones stay built for the still frame.
    view.Step = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{view.Step} * thinning, INT32_MAX));
    psiview::DrawScene(gl, view, path, movingArrays_, Colors());
  } else if (path == RenderPath::Arrays && DeferBuild(view)) {
    // Built off this thread before the next frame; until then no plot, as while
    // the cells are coloured.
    sceneTransform_ = ReadSceneTransform(gl);
    screenTexts_.clear();
    return;
  } else {
    psiview::DrawScene(gl, view, path, arrays_, Colors());
  }
  // Read straight after the plot is drawn: the axis texts below and later picks project grid
  // points with it.
  sceneTransform_ = ReadSceneTransform(gl);
  screenTexts_.clear();
  if (!HasPlotData(view))
    return;
  if (state_.ShowAxes)
    DrawAxisLines(gl, view, Colors().Axes);
  // Lays the texts out from the state's own view, not from the coarser copy used for a moving
  // frame.
  DrawScreenAnnotations();
}

void PlotScene::DrawScreenAnnotations() {
  const PlotView view = state_.View();
  const TextFont &font = OverlayFont();
  const int w = PixelWidth(), h = PixelHeight();
  // Placement goes by priority: the bar, title, status lines and read-out claim their boxes in
  // taken first, and the axis texts are placed last, with those boxes known.
  std::vector<PlacedText> texts;
  std::vector<PixelRect> taken;
  if (view.PhaseColour)
    taken.push_back(PhaseBarArea(font, w, h));
  else if (state_.PaletteKind != PaletteKinds::Uniform)
    taken.push_back(ColorBarArea(BarContent(font, w), font, w, h));
  // With an ascent of 12 and a descent of 3 the margin is 6. In a window 600 pixels high the title
  // then sits at y = 600 - 6 - 12 = 582 and the first status line at 567, or at 582 when the axes
  // and title are off.
  const double margin = std::round(font.Ascent / 3.0) + 2;
  if (state_.ShowAxes) {
    const std::string name = AnsiWesternBytes(
        QFileInfo(QString::fromStdString(state_.DataFile)).fileName().toStdU16String());
    const std::string title = name + ": " + OverlayText(state_.QuantityLabel());
    texts.push_back(PlaceAt(title, MeasureText(font, title), margin, h - margin - font.Ascent));
    taken.push_back(texts.back().Box);
  }
  // A watched reload's trouble, under the file's name, until the next good reload.
  double statusY = h - margin - font.Ascent - (state_.ShowAxes ? font.Ascent + font.Descent : 0);
  for (const std::string &line : Wrapped(OverlayText(state_.StatusLine), font, w - 2 * margin)) {
    texts.push_back(PlaceAt(line, MeasureText(font, line), margin, statusY));
    taken.push_back(texts.back().Box);
    statusY -= font.Ascent + font.Descent;
  }
  if (!readout_.empty()) {
    const TextExtent extent = MeasureText(font, readout_);
    PlacedText readout = PlaceAt(readout_, extent, margin, margin + font.Descent);
    // A long readout (a complex point's) would run under the colour bar: above it then.
    for (const PixelRect &other : taken)
      if (readout.Box.Overlaps(other))
        readout = PlaceAt(readout_, extent, margin, other.Y1 + margin + font.Descent);
    texts.push_back(std::move(readout));
    taken.push_back(texts.back().Box);
  }
  if (state_.ShowAxes)
    for (PlacedText &t : PlaceAxisTexts(view, sceneTransform_, font, taken))
      texts.push_back(std::move(t));
  render::GlEngine gl;
  // A graphics-only pass still lays out and stores the texts, it just does not draw them.
  if (textPass_ != TextPass::GraphicsOnly)
    DrawScreenTexts(gl, texts, font, w, h, Colors());
  screenTexts_ = std::move(texts);
}

void PlotScene::DrawOverlay() {
  if (busy_())
    return;
  const TextFont &font = OverlayFont();
  render::GlEngine gl;
  if (state_.View().PhaseColour) {
    if (textPass_ == TextPass::TextsOnly)
      return; // the image has it, labels and all
    DrawPhaseBar(gl, font, PixelWidth(), PixelHeight(), Colors());
    return;
  }
  const BarParts parts = textPass_ == TextPass::All            ? BarParts::All
                         : textPass_ == TextPass::GraphicsOnly ? BarParts::Graphics
                                                               : BarParts::Labels;
  DrawColorBar(gl, state_.PaletteKind, BarContent(font, PixelWidth()), font, PixelWidth(),
               PixelHeight(), Colors(), parts);
}

bool PlotScene::PlotWantsImage() const {
  const PlotView view = state_.View();
  if (!HasPlotData(view))
    return false;
  const IndexWindow &w = view.Range.Index;
  const std::int64_t step = std::max<std::int32_t>(view.Step, 1);
  // Both ends of the range count, hence the + 1: indices 0 to 100 with step 3 give 100 / 3 + 1 =
  // 34 points. The 64-bit arithmetic keeps the differences and the product from overflowing 32
  // bits.
  const std::int64_t nx = (std::int64_t{w.IxTo} - w.IxFrom) / step + 1;
  const std::int64_t ny = (std::int64_t{w.IyTo} - w.IyFrom) / step + 1;
  return nx * ny > kVectorPlotPoints;
}

PlotColors PlotScene::Colors() const {
  return ThemeFor(state_.LightTheme).Colors;
}

// Used both to reserve the bar's area and to draw it. Both callers must pass the same font and
// width, or the texts would avoid a different box than the one drawn.
ColorBarContent PlotScene::BarContent(const TextFont &font, int width) const {
  return ColorBarFor(BarMapping(state_.Colors, state_.Extremes, state_.SquaresValues()),
                     OverlayText(NotPositiveNote(state_.Colors, state_.NotPositive)), font, width);
}

void PlotScene::ForgetArrays() {
  arrays_.Release();
  movingArrays_.Release();
}

void PlotScene::ReleaseGl() {
  overlayFont_.Release();
}

GridPick PlotScene::PickAt(int x, int y) {
  const PlotView view = state_.View();
  if (!window_.HasContext() || busy_() || !HasPlotData(view) || !sceneTransform_.Valid)
    return GridPick{};
  // Depth of the last frame around the pointer (GL counts rows from the bottom).
  constexpr int kRadius = 6;
  const int w = PixelWidth(), h = PixelHeight();
  const double ratio = window_.devicePixelRatioF();
  // Aims at the centre of the widget pixel, in device pixels with y upwards. At ratio 2 and height
  // 1200, the pointer (10, 10) becomes px = 21, py = 1179.
  const double px = (x + 0.5) * ratio, py = h - (y + 0.5) * ratio;
  DepthPatch patch;
  // The patch is cut to the picture: at width 800, px = 799 gives X0 = 793 and a width of 7
  // instead of 13. The inner max keeps the clamp's bounds in order for an empty window.
  patch.X0 = std::clamp(static_cast<int>(px) - kRadius, 0, std::max(0, w - 1));
  patch.Y0 = std::clamp(static_cast<int>(py) - kRadius, 0, std::max(0, h - 1));
  patch.Width = std::min(2 * kRadius + 1, w - patch.X0);
  patch.Height = std::min(2 * kRadius + 1, h - patch.Y0);
  patch.Depth = window_.ReadDepth(patch.X0, patch.Y0, patch.Width, patch.Height);
  if (patch.Depth.empty())
    return GridPick{};
  return PickGridPoint(view, sceneTransform_, patch, px, py, kRadius);
}

void PlotScene::PointerAt(int x, int y) {
  const GridPick pick = PickAt(x, y);
  if (!pick.Found) {
    ClearReadout();
    return;
  }
  const std::string where = "x=" + CoordinateText(pick.X, state_.Grid->GetDx()) +
                            "  y=" + CoordinateText(pick.Y, state_.Grid->GetDy()) + "  ";
  if (state_.IsComplex()) {
    const PointQuantities p = QuantitiesAt(state_.Cells, static_cast<std::int32_t>(pick.Ix),
                                           static_cast<std::int32_t>(pick.Iy));
    SetReadout(where + ComplexReadoutText(p));
    return;
  }
  SetReadout(where + OverlayText(state_.QuantityLabel()) + "=" + ValueText(pick.Value));
}

void PlotScene::SetReadout(const std::string &text) {
  if (text == readout_)
    return; // the picture would not change: no frame
  // Stored before the frame is rendered, because that frame lays out readout_.
  readout_ = text;
  window_.RenderFrame();
}

const TextFont &PlotScene::OverlayFont() {
  return overlayFont_.ForSize(&window_,
                              OverlayTextSize(PixelWidth(), PixelHeight(), state_.FontScale));
}

int PlotScene::PixelWidth() const {
  // Widget sizes are in logical pixels: 801 at ratio 1.25 is 1001.25, rounded to 1001 device
  // pixels.
  return static_cast<int>(std::lround(window_.width() * window_.devicePixelRatioF()));
}
int PlotScene::PixelHeight() const {
  return static_cast<int>(std::lround(window_.height() * window_.devicePixelRatioF()));
}

} // namespace psiview
