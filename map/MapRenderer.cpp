#include "map/MapRenderer.h"

#include "colormap/Palettes.h"
#include "plot/ColorRange.h"
#include "plot/PhaseBar.h"
#include "plot/PhaseColors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace psiview {

namespace {

using render::Capability;
using render::Primitive;

void Fill(render::Engine &e, double x0, double y0, double x1, double y1) {
  if (!(x1 > x0) || !(y1 > y0))
    return;
  e.Begin(Primitive::Quads);
  e.VertexD(x0, y0, 0);
  e.VertexD(x1, y0, 0);
  e.VertexD(x1, y1, 0);
  e.VertexD(x0, y1, 0);
  e.End();
}

void Line(render::Engine &e, double x0, double y0, double x1, double y1) {
  e.VertexD(x0, y0, 0);
  e.VertexD(x1, y1, 0);
}

void SetColor(render::Engine &e, TexelRgba c) {
  e.Color(c[0], c[1], c[2], 255);
}

void DrawTiles(render::Engine &engine, const MapDrawing &map,
               std::span<render::Engine *const> tileEngines) {
  const MapLattice &lattice = map.Picture->Lattice();
  for (std::size_t k = 0; k < map.Picture->Tiles().size(); ++k) {
    const MapPicture::Tile &tile = map.Picture->Tiles()[k];
    render::Engine &e = k < tileEngines.size() && tileEngines[k] ? *tileEngines[k] : engine;
    const MapTile &t = tile.Place;
    // The tile's cells' outer edges: half a cell beyond its first and last
    // points.
    const double x0 = lattice.X(t.I0) - lattice.CellX() * 0.5;
    const double x1 = lattice.X(t.I0 + t.W - 1) + lattice.CellX() * 0.5;
    const double y0 = lattice.Y(t.J0) - lattice.CellY() * 0.5;
    const double y1 = lattice.Y(t.J0 + t.H - 1) + lattice.CellY() * 0.5;
    render::RgbaImage image;
    image.Width = static_cast<int>(t.TexW);
    image.Height = static_cast<int>(t.TexH);
    image.Pixels = tile.Texels.data();
    image.Revision = map.Picture->Revision();
    e.ImageQuad(image, map.Camera.PixelX(map.Frame, x0), map.Camera.PixelY(map.Frame, y0),
                map.Camera.PixelX(map.Frame, x1), map.Camera.PixelY(map.Frame, y1), 0, map.Smooth);
  }
}

void DrawContourLines(render::Engine &e, const MapDrawing &map) {
  e.LineWidth(1.0f);
  e.Color(0, 0, 0, 255);
  for (const std::vector<ContourSegment> &level : map.Contours->Segments()) {
    if (level.empty())
      continue;
    e.Begin(Primitive::Lines);
    for (const ContourSegment &s : level)
      Line(e, map.Camera.PixelX(map.Frame, s.X0), map.Camera.PixelY(map.Frame, s.Y0),
           map.Camera.PixelX(map.Frame, s.X1), map.Camera.PixelY(map.Frame, s.Y1));
    e.End();
  }
}

// The background over all but the frame: what was drawn beyond it goes.
void MaskOutside(render::Engine &e, const MapDrawing &map) {
  SetColor(e, map.Background);
  const PixelRect &f = map.Frame;
  const double w = map.Width, h = map.Height;
  Fill(e, 0, 0, w, f.Y0);
  Fill(e, 0, f.Y1, w, h);
  Fill(e, 0, f.Y0, f.X0, f.Y1);
  Fill(e, f.X1, f.Y0, w, f.Y1);
}

void Outline(render::Engine &e, const PixelRect &r) {
  e.Begin(Primitive::LineStrip);
  e.VertexD(r.X0, r.Y0, 0);
  e.VertexD(r.X1, r.Y0, 0);
  e.VertexD(r.X1, r.Y1, 0);
  e.VertexD(r.X0, r.Y1, 0);
  e.VertexD(r.X0, r.Y0, 0);
  e.End();
}

void Text(render::Engine &e, const TextFont &font, double x, double y, const std::string &text) {
  e.Text(font, std::round(x), std::round(y), 0, text);
}

void DrawAxes(render::Engine &e, const MapDrawing &map) {
  const TextFont &font = *map.Font;
  const MapMetrics m = MetricsFor(font);
  const PixelRect &f = map.Frame;
  const std::vector<MapTick> xs = XAxisTicks(map.Camera, f), ys = YAxisTicks(map.Camera, f);
  e.Begin(Primitive::Lines);
  for (const MapTick &t : xs)
    Line(e, t.Pixel, f.Y0, t.Pixel, f.Y0 - m.Tick);
  for (const MapTick &t : ys)
    Line(e, f.X0, t.Pixel, f.X0 - m.Tick, t.Pixel);
  e.End();
  const double numberBase = f.Y0 - m.Tick - m.Gap - font.Ascent;
  double lastRight = -1e300;
  for (const MapTick &t : xs) {
    const double w = font.Width(t.Text), x = t.Pixel - w * 0.5;
    if (x < lastRight + m.Gap)
      continue; // would run into the number before it
    Text(e, font, x, numberBase, t.Text);
    lastRight = x + w;
  }
  for (const MapTick &t : ys) {
    const double w = font.Width(t.Text);
    Text(e, font, f.X0 - m.Tick - m.Gap - w, t.Pixel - font.Ascent * 0.5, t.Text);
  }
  const double xName = font.Width(map.Labels.XName);
  Text(e, font, f.CentreX() - xName * 0.5, numberBase - m.LineHeight, map.Labels.XName);
  // The y axis' name above its top end, clear of the numbers beside the axis.
  const double yName = font.Width(map.Labels.YName);
  Text(e, font, std::max(0.0, f.X0 - m.Tick - m.Gap - yName), f.Y1 + m.Gap + font.Descent,
       map.Labels.YName);
  if (!map.Labels.Title.empty()) {
    const double w = font.Width(map.Labels.Title);
    Text(e, font, std::max(0.0, f.CentreX() - w * 0.5), f.Y1 + m.Gap + font.Descent,
         map.Labels.Title);
  }
}

// Coloured by the phase, the bar is the hue wheel from -pi (lower end) to pi.
bool PhaseBarShown(const PlotView &view) {
  return view.Complex && view.PhaseColour;
}

// The phase bar's ticks: -pi, -pi/2, 0, pi/2 and pi, evenly up the strip.
std::vector<MapTick> PhaseTicks(const PixelRect &strip) {
  std::vector<MapTick> out;
  for (std::size_t i = 0; i < kPhaseTickTexts.size(); ++i) {
    const double t = static_cast<double>(i) / (kPhaseTickTexts.size() - 1);
    out.push_back({strip.Y0 + t * (strip.Y1 - strip.Y0),
                   -std::numbers::pi + 2 * std::numbers::pi * t, kPhaseTickTexts[i]});
  }
  return out;
}

// The colour of the bar at t (0 its lower end, 1 its upper end), as the cells were
// coloured: through the active mapping, else over the heights' range.
ColorRGB BarColor(const MapDrawing &map, double t) {
  const PlotView &view = *map.View;
  if (PhaseBarShown(view))
    return PhaseWheelColor(-std::numbers::pi + 2 * std::numbers::pi * t);
  const ColorMapping &m = map.Colors;
  if (!m.Active)
    return PaletteColor(view.PaletteKind, view.ZMin + t * (view.ZMax - view.ZMin), view.ZMax,
                        view.ZMin);
  const double value = m.Log ? m.Lo * std::pow(m.Hi / m.Lo, t) : m.Lo + t * (m.Hi - m.Lo);
  return MappedColor(m, view.PaletteKind, value);
}

void DrawBar(render::Engine &e, const MapDrawing &map, TexelRgba ink) {
  const PlotView &view = *map.View;
  double lo = 0, hi = 0;
  if (!ColourRange(view, map.Colors, lo, hi))
    lo = hi = 0;
  const TextFont &font = *map.Font;
  const MapMetrics m = MetricsFor(font);
  const PixelRect strip = BarStrip(map.Frame, font);
  // The strip in as many bands as it has pixel rows, each the palette's colour at
  // its middle.
  const int bands = std::max(1, static_cast<int>(strip.Y1 - strip.Y0));
  e.Begin(Primitive::Quads);
  for (int k = 0; k < bands; ++k) {
    const ColorRGB c = BarColor(map, (k + 0.5) / bands);
    e.Color(c.R, c.G, c.B, 255);
    const double y0 = strip.Y0 + (strip.Y1 - strip.Y0) * k / bands;
    const double y1 = strip.Y0 + (strip.Y1 - strip.Y0) * (k + 1) / bands;
    e.VertexD(strip.X0, y0, 0);
    e.VertexD(strip.X1, y0, 0);
    e.VertexD(strip.X1, y1, 0);
    e.VertexD(strip.X0, y1, 0);
  }
  e.End();
  SetColor(e, ink);
  Outline(e, strip);
  const bool phase = PhaseBarShown(view);
  // The contours' levels are values, not phases: the phase bar does not list them.
  const std::vector<double> noLevels;
  const std::vector<double> &levels = map.Contours && !phase ? map.Contours->Levels() : noLevels;
  std::vector<MapTick> ticks;
  if (phase) {
    ticks = PhaseTicks(strip);
  } else if (map.Colors.Active && map.Colors.Log) {
    // Decades: where the mapping puts them, as the 3-D bar labels them.
    for (const BarTick &t : ColorBarTicks(map.Colors))
      ticks.push_back({strip.Y0 + t.Position * (strip.Y1 - strip.Y0), 0, t.Text});
  } else {
    ticks = BarTicks(strip, lo, hi, levels);
  }
  e.Begin(Primitive::Lines);
  for (const MapTick &t : ticks)
    Line(e, strip.X1, t.Pixel, strip.X1 + m.Tick, t.Pixel);
  e.End();
  for (const MapTick &t : ticks)
    Text(e, font, strip.X1 + m.Tick + m.Gap, t.Pixel - font.Ascent * 0.5, t.Text);
  if (!levels.empty()) {
    // Each contour level across the strip, as its lines are drawn in the map.
    e.Color(0, 0, 0, 255);
    e.Begin(Primitive::Lines);
    for (double level : levels)
      Line(e, strip.X0, BarPixel(strip, lo, hi, level), strip.X1, BarPixel(strip, lo, hi, level));
    e.End();
    SetColor(e, ink);
  }
  const std::string name = phase ? std::string("arg Psi") : map.Labels.BarName;
  if (!name.empty()) {
    const double w = font.Width(name);
    Text(e, font, std::min(strip.CentreX() - w * 0.5, map.Width - w - 1.0),
         strip.Y1 + m.Gap + font.Descent, name);
  }
}

} // namespace

TexelRgba InkFor(TexelRgba background) {
  const int luma = 299 * background[0] + 587 * background[1] + 114 * background[2];
  return luma > 128 * 1000 ? TexelRgba{0, 0, 0, 255} : TexelRgba{255, 255, 255, 255};
}

void DrawMap(render::Engine &e, const MapDrawing &map,
             std::span<render::Engine *const> tileEngines) {
  if (map.View == nullptr || map.Picture == nullptr || map.Font == nullptr)
    return;
  e.PushState();
  e.PushTransform();
  e.Orthographic(0, map.Width, 0, map.Height, -1, 1);
  e.Enable(Capability::Lighting, false);
  e.Enable(Capability::DepthTest, false);
  e.Enable(Capability::Blend, false);
  e.Enable(Capability::Fog, false);
  e.Enable(Capability::Texture, false);
  // The background under the map, where it is panned away from the frame.
  SetColor(e, map.Background);
  Fill(e, 0, 0, map.Width, map.Height);
  DrawTiles(e, map, tileEngines);
  if (map.Contours != nullptr)
    DrawContourLines(e, map);
  MaskOutside(e, map);
  const TexelRgba ink = InkFor(map.Background);
  SetColor(e, ink);
  e.LineWidth(1.0f);
  Outline(e, map.Frame);
  if (map.Labels.Axes)
    DrawAxes(e, map);
  if (map.Labels.Bar)
    DrawBar(e, map, ink);
  if (!map.Readout.empty()) {
    const double margin = std::round(map.Font->Ascent / 3.0) + 2;
    Text(e, *map.Font, margin, margin + map.Font->Descent, map.Readout);
  }
  e.PopTransform();
  e.PopState();
}

void DrawSurfaceContours(render::Engine &e, const PlotView &view, const MapContours &contours) {
  if (contours.Segments().empty() || !HasPlotData(view))
    return;
  // A small lift over the surface's height range keeps the lines in front of
  // it.
  const double lift = std::max(std::fabs(view.ZMax), std::fabs(view.ZMin)) * 4e-3;
  e.PushState();
  e.Enable(Capability::Lighting, false);
  e.LineWidth(1.0f);
  e.Color(0, 0, 0, 255);
  for (std::size_t k = 0; k < contours.Segments().size(); ++k) {
    const std::vector<ContourSegment> &level = contours.Segments()[k];
    if (level.empty())
      continue;
    const double z = contours.Levels()[k] * view.ScaleFactor + lift;
    e.Begin(Primitive::Lines);
    for (const ContourSegment &s : level) {
      e.VertexD(s.X0 - view.Range.XMid, s.Y0 - view.Range.YMid, z);
      e.VertexD(s.X1 - view.Range.XMid, s.Y1 - view.Range.YMid, z);
    }
    e.End();
  }
  e.PopState();
}

} // namespace psiview
