/*
 * Keeps the map in step with the plot state, draws it through OpenGL and turns pointer events into
 * pan, zoom and the read-out. For a frame, Prepare refreshes picture, contours, font and labels
 * and then the layout, and Draw passes them to DrawMap in one MapDrawing. Picking works with the
 * lattice and frame left by the last Prepare. Widget sizes and pointer positions are multiplied by
 * the device pixel ratio before the controller gets them.
 */
#include "map/MapScreen.h"

#include "glview/AnsiWestern.h"
#include "glview/Vistor.h"
#include "map/MapReadout.h"
#include "map/MapRenderer.h"
#include "plot/AxisTicks.h"
#include "plot/Form1State.h"
#include "plot/OverlayLayout.h"

#include <GL/gl.h>
#include <QFileInfo>
#include <QString>
#include <cmath>

namespace psiview {

namespace {

TexelRgba BackgroundOf(const TVistor &window) {
  const std::uint32_t c = window.KolorTla(); // lowest byte red
  // 0x00FF8040 gives red 0x40, green 0x80, blue 0xFF; the top byte is dropped and alpha is always
  // opaque.
  return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
          static_cast<std::uint8_t>((c >> 16) & 0xFF), 255};
}

std::string QuantityName(const PlotView &view) {
  if (!view.Quantity.empty())
    return view.Quantity;
  return view.ShowPsi2 ? "|Psi|^2" : "Psi";
}

} // namespace

MapScreen::MapScreen(TVistor &window, const Form1State &state) : window_(window), state_(state) {}

MapScreen::~MapScreen() = default;

double MapScreen::Ratio() const {
  return window_.devicePixelRatioF();
}

int MapScreen::PixelHeight() const {
  return static_cast<int>(std::lround(window_.height() * Ratio()));
}

void MapScreen::Prepare() {
  const PlotView view = state_.View();
  // The query needs a current context, so it waits for the first frame. If it fails, size stays 0
  // and 2048 is used.
  if (maxTexture_ == 0) {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    maxTexture_ = size >= 64 ? size : 2048;
  }
  picture_.Update(view, BackgroundOf(window_), maxTexture_);
  if (ContoursShown)
    contours_.Update(view, state_.Colors, Contours);
  const int w = static_cast<int>(std::lround(window_.width() * Ratio()));
  // Selects the font that Draw later fetches with Current(), so Prepare has to run first.
  const TextFont &font = font_.ForSize(&window_, OverlayTextSize(w, PixelHeight()));
  labels_ = MapLabels{};
  labels_.Axes = state_.ShowAxes;
  // Coloured by the phase, the bar is the phase wheel whatever the palette.
  labels_.Bar = state_.PaletteKind != PaletteKinds::Uniform || (view.Complex && view.PhaseColour);
  labels_.BarName = QuantityName(view);
  labels_.Title = AnsiWesternBytes(
      QFileInfo(QString::fromStdString(state_.DataFile)).fileName().toStdU16String());
  const std::vector<std::string> &names = state_.Header.ColumnNames;
  // With fewer than three columns the axis names stay empty, as labels_ was reset above.
  if (names.size() >= 3) {
    labels_.XName = AnsiWesternBytes(QString::fromStdString(names[0]).toStdU16String());
    labels_.YName = AnsiWesternBytes(QString::fromStdString(names[1]).toStdU16String());
  }
  // Comes last because it needs the updated lattice and the room that the finished labels take in
  // this font.
  controller_.Layout(picture_.Lattice(), RoomFor(font, labels_), w, PixelHeight());
}

void MapScreen::Draw() {
  Prepare();
  const PlotView view = state_.View();
  const int w = static_cast<int>(std::lround(window_.width() * Ratio()));
  MapDrawing map;
  // The drawing only points at this local view and at members, so it must not outlive the call.
  map.View = &view;
  map.Picture = &picture_;
  map.Contours = ContoursShown ? &contours_ : nullptr;
  map.Camera = controller_.Camera();
  map.Frame = controller_.Frame();
  map.Width = w;
  map.Height = PixelHeight();
  map.Font = &font_.Current();
  map.Labels = labels_;
  map.Colors = state_.Colors;
  map.Background = BackgroundOf(window_);
  map.Smooth = Smooth;
  map.Readout = readout_;
  // One engine per tile, kept: each keeps its tile's texture from frame to frame.
  while (tileEngines_.size() < picture_.Tiles().size())
    tileEngines_.push_back(std::make_unique<render::GlEngine>());
  // The loop has already grown the list, so this can only shrink it, after a picture with more
  // tiles; growing here would add null engines.
  tileEngines_.resize(picture_.Tiles().size());
  std::vector<render::Engine *> tiles;
  for (const auto &e : tileEngines_)
    tiles.push_back(e.get());
  render::GlEngine gl;
  DrawMap(gl, map, tiles);
}

void MapScreen::DrawSurfaceContours() {
  if (!ContoursShown)
    return;
  const PlotView view = state_.View();
  // Prepare does not run on this path, so the contours are updated here.
  contours_.Update(view, state_.Colors, Contours);
  render::GlEngine gl;
  // Qualified, since the plain name would find this member, which takes no arguments.
  psiview::DrawSurfaceContours(gl, view, contours_);
}

void MapScreen::Press(int x, int y) {
  double px = 0, py = 0;
  // PointerPixel is given the height in widget pixels, so the ratio is applied to its result, not
  // to its input.
  PointerPixel(x, y, window_.height(), px, py);
  controller_.Press(px * Ratio(), py * Ratio());
}

void MapScreen::Move(int x, int y) {
  double px = 0, py = 0;
  PointerPixel(x, y, window_.height(), px, py);
  controller_.Move(px * Ratio(), py * Ratio());
}

void MapScreen::Release() {
  controller_.Release();
}

void MapScreen::Wheel(int x, int y, double steps) {
  double px = 0, py = 0;
  PointerPixel(x, y, window_.height(), px, py);
  controller_.Wheel(px * Ratio(), py * Ratio(), steps);
}

void MapScreen::Fit() {
  controller_.Fit();
}

GridPick MapScreen::CellAt(int x, int y) {
  const PlotView view = state_.View();
  if (!HasPlotData(view) || picture_.Lattice().Empty())
    return GridPick{};
  double px = 0, py = 0;
  PointerPixel(x, y, window_.height(), px, py);
  return MapCellAt(view, picture_.Lattice(), controller_.Camera(), controller_.Frame(),
                   px * Ratio(), py * Ratio());
}

// When no cell is found the text is empty, so leaving the cells clears the read-out and returns
// true once, then false. A NaN value is shown as "brak".
bool MapScreen::PointerAt(int x, int y) {
  const GridPick pick = CellAt(x, y);
  std::string text;
  if (pick.Found)
    text = "x=" + GeneralText(pick.X) + "  y=" + GeneralText(pick.Y) + "  " +
           QuantityName(state_.View()) + "=" +
           (std::isnan(pick.Value) ? std::string("brak") : GeneralText(pick.Value));
  if (text == readout_)
    return false;
  readout_ = text;
  return true;
}

void MapScreen::ReleaseGl() {
  // maxTexture_ is kept, and the next Draw makes new tile engines as needed.
  tileEngines_.clear();
  font_.Release();
  picture_.Clear();
}

} // namespace psiview
