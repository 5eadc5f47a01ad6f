// The axes' texts at every turn of the fitted view: the numbers and letters stand
// outside the picture of the box the plot fills (so they never cover the surface),
// none overlaps another, and each axis keeps numbers on the screen.
#include "glview/CameraFit.h"
#include "plot/Axes.h"
#include "plot/FrameBox.h"
#include "plot/ViewFit.h"
#include "tests/plot/PlotTestGrid.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace psiview;

namespace {

using Matrix = std::array<double, 16>; // column-major

// Element (row, c) sits at c * 4 + row, as in GL. The product applies b to a point first and then
// a. The result has to start at zero because the innermost loop adds into it.
Matrix Multiply(const Matrix &a, const Matrix &b) {
  Matrix r{};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k)
        r[c * 4 + row] += a[k * 4 + row] * b[c * 4 + k];
  return r;
}

Matrix Identity() {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Matrix Translate(double x, double y, double z) {
  Matrix m = Identity();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

// glRotatef(deg, axis) about x (0) or z (2).
Matrix Rotate(double deg, int axis) {
  const double a = deg * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
  Matrix m = Identity();
  // i and j are the two axes that turn: y and z about x, x and y about z. At 90 degrees about z
  // the first column becomes (0, 1), so +x goes to +y, counter-clockwise as in GL.
  const int i = axis == 0 ? 1 : 0, j = axis == 0 ? 2 : 1;
  m[i * 4 + i] = c;
  m[j * 4 + i] = -s;
  m[i * 4 + j] = s;
  m[j * 4 + j] = c;
  return m;
}

// The frame template's transform for the turntable camera, in a 673 x 470 window.
SceneTransform TurntableView(const CameraState &c) {
  const float aspect = 470.0f / 673.0f;
  const ViewFrustum f = FrustumFor(aspect, c.CameraR);
  SceneTransform t;
  // Listed column by column. The frustum is symmetric, so the off-centre terms are zero, and the
  // -1 in element 11 makes the clip w the distance in front of the eye.
  t.Projection = {f.Near / f.Right,
                  0,
                  0,
                  0,
                  0,
                  f.Near / f.Top,
                  0,
                  0,
                  0,
                  0,
                  -(f.Far + f.Near) / (f.Far - f.Near),
                  -1,
                  0,
                  0,
                  -2 * f.Far * f.Near / (f.Far - f.Near),
                  0};
  // Read from the right: the pivot moves to the origin, the scene turns by phi about z, tilts by
  // theta about x, then is pushed CameraR away from the eye. Another order would turn it about the
  // wrong point.
  t.ModelView = Multiply(Multiply(Multiply(Translate(0, 0, -c.CameraR), Rotate(c.CameraTheta, 0)),
                                  Rotate(c.CameraPhi, 2)),
                         Translate(-c.PivotX, -c.PivotY, -c.PivotZ));
  t.Viewport = {0, 0, 673, 470};
  t.Valid = true;
  return t;
}

struct P2 {
  double X, Y;
};

// Twice the signed area of the triangle o, a, b, positive when b lies left of the line from o to
// a: (0,0), (1,0), (0,1) gives 1.
double Cross(const P2 &o, const P2 &a, const P2 &b) {
  return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

// The convex hull, counter-clockwise.
std::vector<P2> Hull(std::vector<P2> p) {
  std::sort(p.begin(), p.end(),
            [](const P2 &a, const P2 &b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
  std::vector<P2> h(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    // Dropping on zero as well removes repeated points and points along a side, so no side has
    // zero length when Inside divides by it.
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0)
      --k;
    h[k++] = p[i];
  }
  // The way back for the upper chain starts at the last but one point, since the rightmost is
  // already placed; t keeps the lower chain from being popped.
  for (std::size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0)
      --k;
    h[k++] = p[i];
  }
  // The upper chain ends on the starting point again, so that copy is dropped.
  h.resize(k - 1);
  return h;
}

// Strictly inside, by more than `inset` pixels from every side.
bool Inside(const std::vector<P2> &hull, const P2 &q, double inset) {
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const P2 &a = hull[i], &b = hull[(i + 1) % hull.size()];
    const double len = std::hypot(b.X - a.X, b.Y - a.Y);
    // For a counter-clockwise hull this quotient is the distance to the side, positive inward. In
    // a square from 0 to 10, (5, 0.5) is 0.5 from the lower side, so an inset of 1 counts it as
    // outside.
    if (Cross(a, b, q) / len <= inset)
      return false;
  }
  return true;
}

class AxisTextsEveryTurn : public testing::TestWithParam<float> {};

TEST_P(AxisTextsEveryTurn, OutsideTheBoxAndClearOfEachOther) {
  const float phi = GetParam();
  const PlotTestGrid g(0, 6.3, 41, 0, 6.3, 41, [](int ix, int iy) {
    return static_cast<float>(std::sin(ix * 0.157) * std::cos(iy * 0.157));
  });
  PlotView view = g.View(2);
  view.ScaleFactor = 6;
  view.SceneX = view.SceneY = 16 / 6.3;
  view.Range.XMid = view.Range.YMid = 3.15;
  CameraState c;
  c.Turntable = true;
  c.CameraPhi = phi;
  c.CameraTheta = 300;
  // The angles and aspect must equal those TurntableView uses, and R and the pivot must be in the
  // camera before it is called, as its frustum depends on R.
  const CameraPlacement fit = FitCameraPlacement(
      WithLabelRoom(FrameBoxExtent(view), kAxisLabelRoom), phi, 300, 470.0f / 673.0f, true);
  c.CameraR = fit.R;
  c.PivotX = fit.PivotX;
  c.PivotY = fit.PivotY;
  c.PivotZ = fit.PivotZ;
  const SceneTransform t = TurntableView(c);

  TextFont font;
  font.Base = 1;
  font.Advance.fill(8);
  font.Ascent = 12;
  font.Descent = 4;
  std::vector<PixelRect> taken;
  const std::vector<PlacedText> texts = PlaceAxisTexts(view, t, font, taken);

  const FitBox b = FrameBoxExtent(view);
  std::vector<P2> corners;
  for (double x : {b.X0, b.X1})
    for (double y : {b.Y0, b.Y1})
      for (double z : {b.Z0, b.Z1}) {
        // The hull of the projected corners is the box's outline only if every corner is in front
        // of the eye, so a hidden one ends the test.
        const WindowPoint w = ProjectToWindow(t, x, y, z);
        ASSERT_TRUE(w.Visible);
        corners.push_back({w.X, w.Y});
      }
  const std::vector<P2> hull = Hull(corners);
  int numbers = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const PixelRect &r = texts[i].Box;
    for (const P2 &q : {P2{r.X0, r.Y0}, P2{r.X1, r.Y0}, P2{r.X0, r.Y1}, P2{r.X1, r.Y1},
                        P2{r.CentreX(), (r.Y0 + r.Y1) / 2}})
      EXPECT_FALSE(Inside(hull, q, 1.0)) << "phi " << phi << ": '" << texts[i].Text << "'";
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(r.Overlaps(texts[j].Box)) << texts[i].Text << " and " << texts[j].Text;
    EXPECT_TRUE(r.Inside(673, 470)) << texts[i].Text;
    // A last character that is a digit tells a number from an axis letter. The cast is needed
    // because isdigit is undefined for negative char values.
    numbers += std::isdigit(static_cast<unsigned char>(texts[i].Text.back())) != 0;
  }
  EXPECT_GE(numbers, 9) << "phi " << phi; // three or more a axis
  const bool psi =
      std::any_of(texts.begin(), texts.end(), [](const PlacedText &p) { return p.Text == "Psi"; });
  EXPECT_TRUE(psi) << "phi " << phi;
}

// Multiples of 90 degrees put the box's sides square to the view; the other turns show it corner
// on.
INSTANTIATE_TEST_SUITE_P(Turns, AxisTextsEveryTurn,
                         testing::Values(0.0f, 30.0f, 60.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f,
                                         315.0f));

} // namespace
