#include "plot/Axes.h"

#include "plot/AxisTicks.h"
#include "plot/FrameBox.h"
#include "plot/ScreenText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace psiview {

namespace {

struct Point3 {
  double X, Y, Z;
};

// One axis: where its ticks sit in the scene, which way they point, and their values.
struct AxisSpec {
  Point3 From, To;      // the axis line
  Point3 Out;           // tick direction and length
  int Coordinate;       // 0 x, 1 y, 2 z: which coordinate the values move
  double Offset, Scale; // scene coordinate = (value - Offset) * Scale
  AxisTicks Ticks;
  std::string Letter;
};

struct BoxEdges {
  double X0, X1, Y0, Y1, ZLo, ZHi, TickLength;
};

BoxEdges EdgesOf(const PlotView &view) {
  const FrameBox box = MakeFrameBox(view);
  const DisplayRange &r = view.Range;
  BoxEdges e{
      r.XFrom - r.XMid, r.XTo - r.XMid, r.YFrom - r.YMid, r.YTo - r.YMid, box.ZLo, box.ZHi, 0};
  const double size =
      std::max({std::fabs(e.X1 - e.X0), std::fabs(e.Y1 - e.Y0), std::fabs(e.ZHi - e.ZLo) * 0.5});
  e.TickLength = size > 0 ? 0.025 * size : 0.05;
  return e;
}

std::vector<AxisSpec> AxesOf(const PlotView &view) {
  const BoxEdges e = EdgesOf(view);
  const DisplayRange &r = view.Range;
  const double l = e.TickLength, d = l * std::sqrt(0.5);
  std::vector<AxisSpec> axes;
  // x and y along the base rectangle's front and right edges, at height 0.
  axes.push_back({{e.X0, e.Y0, 0},
                  {e.X1, e.Y0, 0},
                  {0, -l, 0},
                  0,
                  r.XMid,
                  1,
                  ChooseTicks(r.XFrom, r.XTo),
                  "x"});
  axes.push_back({{e.X1, e.Y0, 0},
                  {e.X1, e.Y1, 0},
                  {l, 0, 0},
                  1,
                  r.YMid,
                  1,
                  ChooseTicks(r.YFrom, r.YTo),
                  "y"});
  // Heights are the quantity times the scale factor: the ticks undo it.
  const double scale = view.ScaleFactor;
  const bool scaled = scale > 0 && std::isfinite(scale);
  const AxisTicks zTicks =
      scaled ? ChooseValueTicks(e.ZLo / scale, e.ZHi / scale) : ChooseTicks(0, 0);
  axes.push_back({{e.X0, e.Y0, e.ZLo},
                  {e.X0, e.Y0, e.ZHi},
                  {-d, -d, 0},
                  2,
                  0,
                  scaled ? scale : 0,
                  zTicks,
                  !view.Quantity.empty() ? view.Quantity
                  : view.ShowPsi2        ? "|Psi|^2"
                                         : "Psi"});
  return axes;
}

Point3 TickBase(const AxisSpec &a, double value) {
  Point3 p = a.From;
  const double s = (value - a.Offset) * a.Scale;
  (a.Coordinate == 0 ? p.X : a.Coordinate == 1 ? p.Y : p.Z) = s;
  return p;
}

Point3 Plus(const Point3 &p, const Point3 &v, double k = 1) {
  return {p.X + v.X * k, p.Y + v.Y * k, p.Z + v.Z * k};
}

void Vertex(render::Engine &engine, const Point3 &p) {
  engine.Vertex(static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z));
}

// The text beside the scene point `at`, away from it as `towards` lies on the screen.
bool PlaceNear(const std::string &text, const TextFont &font, const SceneTransform &t,
               const Point3 &at, const Point3 &towards, std::vector<PixelRect> &taken,
               std::vector<PlacedText> &out) {
  const WindowPoint a = ProjectToWindow(t, at.X, at.Y, at.Z);
  const WindowPoint b = ProjectToWindow(t, towards.X, towards.Y, towards.Z);
  if (!a.Visible || !b.Visible)
    return false;
  const double gap = std::max(1.0, std::round(font.Ascent / 6.0));
  const PlacedText placed =
      PlaceBeside(text, MeasureText(font, text), a.X, a.Y, b.X - a.X, b.Y - a.Y, gap);
  if (!FitsClear(placed.Box, taken, t.Viewport[2], t.Viewport[3]))
    return false;
  taken.push_back(placed.Box);
  out.push_back(placed);
  return true;
}

} // namespace

void DrawAxisLines(render::Engine &engine, const PlotView &view, const ColorRGB &color) {
  engine.Color(color.R, color.G, color.B);
  engine.Begin(render::Primitive::Lines);
  for (const AxisSpec &a : AxesOf(view)) {
    Vertex(engine, a.From);
    Vertex(engine, a.To);
    for (double v : a.Ticks.Values) {
      const Point3 p = TickBase(a, v);
      Vertex(engine, p);
      Vertex(engine, Plus(p, a.Out));
    }
  }
  engine.End();
}

std::vector<PlacedText> PlaceAxisTexts(const PlotView &view, const SceneTransform &transform,
                                       const TextFont &font, std::vector<PixelRect> &taken) {
  std::vector<PlacedText> out;
  if (!transform.Valid || font.Base == 0)
    return out;
  const std::vector<AxisSpec> axes = AxesOf(view);
  const BoxEdges e = EdgesOf(view);
  // The letters beyond the far end of each axis, outward.
  for (const AxisSpec &a : axes) {
    const Point3 end = a.Coordinate == 2 ? Plus(a.To, {0, 0, e.TickLength}) : Plus(a.To, a.Out);
    const Point3 further = a.Coordinate == 2 ? Plus(end, {0, 0, e.TickLength}) : Plus(end, a.Out);
    const Point3 along = {(a.To.X - a.From.X), (a.To.Y - a.From.Y), (a.To.Z - a.From.Z)};
    const double length = std::sqrt(along.X * along.X + along.Y * along.Y + along.Z * along.Z);
    const Point3 beyond =
        length > 0 && a.Coordinate != 2 ? Plus(further, along, e.TickLength / length) : further;
    PlaceNear(a.Letter, font, transform, end, beyond, taken, out);
  }
  for (const AxisSpec &a : axes)
    for (double v : a.Ticks.Values) {
      const Point3 base = TickBase(a, v), tip = Plus(base, a.Out);
      PlaceNear(TickText(v, a.Ticks), font, transform, tip, Plus(tip, a.Out), taken, out);
    }
  return out;
}

SceneTransform ReadSceneTransform(const render::Engine &engine) {
  const render::Matrices m = engine.CurrentMatrices();
  SceneTransform t;
  t.ModelView = m.ModelView;
  t.Projection = m.Projection;
  t.Viewport = m.Viewport;
  t.Valid = t.Viewport[2] > 0 && t.Viewport[3] > 0;
  return t;
}

} // namespace psiview
