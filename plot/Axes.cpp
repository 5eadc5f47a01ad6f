#include "plot/Axes.h"

#include "plot/AxisTicks.h"
#include "plot/FrameBox.h"
#include "plot/ScreenHull.h"
#include "plot/ScreenText.h"

#include <algorithm>
#include <array>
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
  BoxEdges e{(r.XFrom - r.XMid) * view.SceneX,
             (r.XTo - r.XMid) * view.SceneX,
             (r.YFrom - r.YMid) * view.SceneY,
             (r.YTo - r.YMid) * view.SceneY,
             box.ZLo,
             box.ZHi,
             0};
  const double size =
      std::max({std::fabs(e.X1 - e.X0), std::fabs(e.Y1 - e.Y0), std::fabs(e.ZHi - e.ZLo) * 0.5});
  e.TickLength = size > 0 ? 0.025 * size : 0.05;
  return e;
}

// Which edges of the box carry the axes: x and y along the bottom edges nearest
// the viewer, the height up the vertical edge on the outline of the box's picture
// (nothing inside the box is drawn over it) that lies nearer. Without a transform
// the front left edges of the start view.
struct AxisEdgeChoice {
  bool XAtY1 = false;                // the x axis runs along y = y1 (else y0)
  bool YAtX0 = false;                // the y axis runs along x = x0 (else x1)
  bool ZAtX1 = false, ZAtY1 = false; // the height's corner
};

double WindowDepth(const SceneTransform &t, double x, double y, double z) {
  const WindowPoint p = ProjectToWindow(t, x, y, z);
  return p.Visible ? p.Depth : 2.0;
}

AxisEdgeChoice ChooseEdges(const BoxEdges &e, const SceneTransform *t) {
  AxisEdgeChoice c;
  if (t == nullptr || !t->Valid)
    return c;
  const double xm = (e.X0 + e.X1) * 0.5, ym = (e.Y0 + e.Y1) * 0.5, z = e.ZLo;
  c.XAtY1 = WindowDepth(*t, xm, e.Y1, z) < WindowDepth(*t, xm, e.Y0, z);
  c.YAtX0 = WindowDepth(*t, e.X0, ym, z) < WindowDepth(*t, e.X1, ym, z);
  // The corners' vertical edges on screen: the leftmost and the rightmost lie on
  // the outline; of those two the nearer one.
  struct Corner {
    bool AtX1, AtY1;
    double ScreenX, Depth;
  };
  std::array<Corner, 4> corners{};
  int i = 0;
  for (bool atX1 : {false, true})
    for (bool atY1 : {false, true}) {
      const double x = atX1 ? e.X1 : e.X0, y = atY1 ? e.Y1 : e.Y0;
      const WindowPoint lo = ProjectToWindow(*t, x, y, e.ZLo);
      const WindowPoint hi = ProjectToWindow(*t, x, y, e.ZHi);
      corners[i++] = {atX1, atY1, (lo.X + hi.X) * 0.5,
                      lo.Visible && hi.Visible ? (lo.Depth + hi.Depth) * 0.5 : 2.0};
    }
  const auto byX = [](const Corner &a, const Corner &b) { return a.ScreenX < b.ScreenX; };
  const Corner &left = *std::min_element(corners.begin(), corners.end(), byX);
  const Corner &right = *std::max_element(corners.begin(), corners.end(), byX);
  // An x or y axis seen end-on puts its numbers out to one side: the height's go to
  // the other, else on the nearer side.
  int leftward = 0, rightward = 0;
  auto side = [&](const Point3 &at, const Point3 &out) {
    const WindowPoint a = ProjectToWindow(*t, at.X, at.Y, at.Z);
    const WindowPoint b = ProjectToWindow(*t, at.X + out.X, at.Y + out.Y, at.Z + out.Z);
    if (!a.Visible || !b.Visible || std::fabs(b.X - a.X) <= std::fabs(b.Y - a.Y))
      return;
    ++(b.X < a.X ? leftward : rightward);
  };
  const double xAxisY = c.XAtY1 ? e.Y1 : e.Y0, yAxisX = c.YAtX0 ? e.X0 : e.X1;
  side({xm, xAxisY, z}, {0, (c.XAtY1 ? 1 : -1) * (e.Y1 - e.Y0) * 0.1, 0});
  side({yAxisX, ym, z}, {(c.YAtX0 ? -1 : 1) * (e.X1 - e.X0) * 0.1, 0, 0});
  const Corner &z0 = leftward != rightward ? (leftward > rightward ? right : left)
                                           : (right.Depth < left.Depth ? right : left);
  c.ZAtX1 = z0.AtX1;
  c.ZAtY1 = z0.AtY1;
  return c;
}

std::vector<AxisSpec> AxesOf(const PlotView &view, const SceneTransform *transform) {
  const BoxEdges e = EdgesOf(view);
  const AxisEdgeChoice c = ChooseEdges(e, transform);
  const DisplayRange &r = view.Range;
  const double l = e.TickLength;
  std::vector<AxisSpec> axes;
  // x and y along bottom edges of the box, their ticks pointing out of it.
  const double xAxisY = c.XAtY1 ? e.Y1 : e.Y0, yAxisX = c.YAtX0 ? e.X0 : e.X1;
  const double outY = (c.XAtY1 ? 1 : -1) * std::copysign(1.0, e.Y1 - e.Y0);
  const double outX = (c.YAtX0 ? -1 : 1) * std::copysign(1.0, e.X1 - e.X0);
  axes.push_back({{e.X0, xAxisY, e.ZLo},
                  {e.X1, xAxisY, e.ZLo},
                  {0, l * outY, 0},
                  0,
                  r.XMid,
                  view.SceneX,
                  ChooseTicks(r.XFrom, r.XTo),
                  "x"});
  axes.push_back({{yAxisX, e.Y0, e.ZLo},
                  {yAxisX, e.Y1, e.ZLo},
                  {l * outX, 0, 0},
                  1,
                  r.YMid,
                  view.SceneY,
                  ChooseTicks(r.YFrom, r.YTo),
                  "y"});
  // Heights are the quantity times the scale factor: the ticks undo it.
  const double scale = view.ScaleFactor;
  const bool scaled = scale > 0 && std::isfinite(scale);
  const AxisTicks zTicks =
      scaled ? ChooseValueTicks(e.ZLo / scale, e.ZHi / scale) : ChooseTicks(0, 0);
  const double zx = c.ZAtX1 ? e.X1 : e.X0, zy = c.ZAtY1 ? e.Y1 : e.Y0;
  const double d = l * std::sqrt(0.5);
  const double dxOut = (c.ZAtX1 ? 1 : -1) * std::copysign(d, e.X1 - e.X0);
  const double dyOut = (c.ZAtY1 ? 1 : -1) * std::copysign(d, e.Y1 - e.Y0);
  axes.push_back({{zx, zy, e.ZLo},
                  {zx, zy, e.ZHi},
                  {dxOut, dyOut, 0},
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
// Moved further out, in steps, while it would lie over the box's picture (`hull`).
bool PlaceNear(const std::string &text, const TextFont &font, const SceneTransform &t,
               const Point3 &at, const Point3 &towards, const std::vector<ScreenPoint> &hull,
               std::vector<PixelRect> &taken, std::vector<PlacedText> &out, double extraGap = 0) {
  const WindowPoint a = ProjectToWindow(t, at.X, at.Y, at.Z);
  const WindowPoint b = ProjectToWindow(t, towards.X, towards.Y, towards.Z);
  if (!a.Visible || !b.Visible)
    return false;
  const double gap = std::max(1.0, std::round(font.Ascent / 6.0)) + extraGap;
  const double step = std::max(1.0, std::round(font.Ascent / 3.0));
  const TextExtent extent = MeasureText(font, text);
  PlacedText placed = PlaceBeside(text, extent, a.X, a.Y, b.X - a.X, b.Y - a.Y, gap);
  for (int k = 1; k <= 40 && !ClearOfHull(hull, placed.Box, 1.0); ++k)
    placed = PlaceBeside(text, extent, a.X, a.Y, b.X - a.X, b.Y - a.Y, gap + k * step);
  if (!ClearOfHull(hull, placed.Box, 1.0) ||
      !FitsClear(placed.Box, taken, t.Viewport[2], t.Viewport[3]))
    return false;
  taken.push_back(placed.Box);
  out.push_back(placed);
  return true;
}

} // namespace

void DrawAxisLines(render::Engine &engine, const PlotView &view, const ColorRGB &color) {
  // The edges follow the transform the frame draws the scene with.
  const SceneTransform transform = ReadSceneTransform(engine);
  engine.Color(color.R, color.G, color.B);
  engine.Begin(render::Primitive::Lines);
  for (const AxisSpec &a : AxesOf(view, &transform)) {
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
  const std::vector<AxisSpec> axes = AxesOf(view, &transform);
  const BoxEdges e = EdgesOf(view);
  // The picture of the box the plot fills: no text goes over it.
  std::vector<ScreenPoint> corners;
  for (double x : {e.X0, e.X1})
    for (double y : {e.Y0, e.Y1})
      for (double z : {e.ZLo, e.ZHi})
        if (const WindowPoint w = ProjectToWindow(transform, x, y, z); w.Visible)
          corners.push_back({w.X, w.Y});
  const std::vector<ScreenPoint> hull = ConvexHull(corners);
  for (const AxisSpec &a : axes)
    for (double v : a.Ticks.Values) {
      const Point3 base = TickBase(a, v), tip = Plus(base, a.Out);
      PlaceNear(TickText(v, a.Ticks), font, transform, tip, Plus(tip, a.Out), hull, taken, out);
    }
  // The letters: x and y beside the middle of their axes, outward past the numbers;
  // the height's above the top of its edge.
  for (const AxisSpec &a : axes) {
    if (a.Coordinate == 2) {
      const Point3 end = Plus(a.To, {0, 0, e.TickLength});
      PlaceNear(a.Letter, font, transform, end, Plus(end, {0, 0, e.TickLength}), hull, taken, out);
      continue;
    }
    const Point3 centre = {(a.From.X + a.To.X) * 0.5, (a.From.Y + a.To.Y) * 0.5,
                           (a.From.Z + a.To.Z) * 0.5};
    const Point3 tip = Plus(centre, a.Out);
    for (int k = 0; k < 8; ++k)
      if (PlaceNear(a.Letter, font, transform, tip, Plus(tip, a.Out), hull, taken, out,
                    k * std::max(1.0, static_cast<double>(font.Ascent) * 0.5)))
        break;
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
