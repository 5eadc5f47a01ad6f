// The fitted 3-D view as a user meets it: pictures of grids of any width and place
// fill a similar share of the window with a margin at every edge (grids from 1e-300
// to 1e38 wide among them), one-signed data sit in the middle, the turntable keeps
// the plot's z axis upright on the screen, the read-out answers over the whole
// surface with the grid point's own coordinates, and the colour bar keeps the
// palette's bytes from the first frame on.
#include "AppTestFiles.h"
#include "WindowTestMain.h"
#include "app/CommandLine.h"
#include "app/Snapshot.h"
#include "app/Unit1.h"
#include "app/ViewOptions.h"
#include "plot/ColorBar.h"
#include "plot/PlotLattice.h"
#include "plot/ReadoutText.h"
#include "plot/SceneTransform.h"
#include "tests/support/GlRequirement.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

using namespace psiview;

namespace {

// A grid folder as WriteGridFolder makes it, with values of f(u, v) over 0..1.
QString WriteValues(const QTemporaryDir &dir, const char *name, int n, double x0, double x1,
                    double y0, double y1, const std::function<double(double, double)> &f) {
  QDir(dir.path()).mkpath(name);
  const QString folder = dir.filePath(name);
  {
    std::ofstream par((folder + "/2d-grid.par").toStdString());
    par.precision(17);
    par << 2 << ' ' << n << ' ' << x0 << ' ' << x1 << ' ' << n << ' ' << y0 << ' ' << y1 << '\n';
  }
  QString path = folder + "/psi.dat";
  std::ofstream out(path.toStdString());
  out.precision(17);
  out << "#! x y Psi\n";
  for (int iy = 0; iy < n; ++iy) {
    for (int ix = 0; ix < n; ++ix) {
      const double u = static_cast<double>(ix) / (n - 1), v = static_cast<double>(iy) / (n - 1);
      out << x0 + (x1 - x0) * u << ' ' << y0 + (y1 - y0) * v << ' ' << f(u, v) << '\n';
    }
    out << '\n';
  }
  return path;
}

double Wave(double u, double v) {
  return std::sin(6.283185307179586 * u) * std::cos(6.283185307179586 * v);
}

double Density(double u, double v) {
  return std::exp(-20 * ((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5)));
}

// The batch picture of a file: a surface, no axes, no colour bar (so every lit
// pixel is the plot's or its frame box's).
QImage Snapshot(const QTemporaryDir &dir, const QString &data, const QStringList &extra = {}) {
  const QString out = dir.filePath("picture.png");
  std::vector<std::string> args = {"--snapshot", out.toStdString(), "--plot", "2", "--no-axes"};
  for (const QString &a : extra)
    args.push_back(a.toStdString());
  args.push_back(data.toStdString());
  if (RunSnapshot(ParseCommandLine(args)) != 0)
    return QImage();
  return QImage(out);
}

// Pixels of the rectangle whose colour differs between the pictures.
int DifferingPixels(const QImage &a, const QImage &b, const QRect &r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
  return n;
}

double Share(const QRect &lit, const QImage &picture) {
  return static_cast<double>(lit.width()) * lit.height() / (picture.width() * picture.height());
}

bool HasMargins(const QRect &lit, const QImage &picture) {
  return lit.left() > 0 && lit.top() > 0 && lit.right() < picture.width() - 1 &&
         lit.bottom() < picture.height() - 1;
}

// A shown window with the file opened as from the command line.
std::unique_ptr<TForm1> OpenedWindow(const QString &data, std::vector<std::string> args) {
  auto form = std::make_unique<TForm1>();
  form->setFixedSize(673, 470);
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get()))
    return nullptr;
  form->LoadDataFile(data);
  args.push_back(data.toStdString());
  ApplyViewOptions(*form, ParseCommandLine(args));
  return form;
}

// Where the lattice point (ix, iy) of the surface lies in the window's pixels (y down).
QPoint PixelOf(TForm1 &form, std::int64_t ix, std::int64_t iy) {
  const PlotView view = form.State.View();
  const PlotCoordinates at(view);
  const float value = (*view.Cells)[static_cast<std::int32_t>(ix)][iy].Value;
  const WindowPoint w =
      ProjectToWindow(form.LastSceneTransform(), at.X(ix), at.Y(iy), at.SurfaceHeight(value));
  return QPoint(static_cast<int>(std::floor(w.X)), form.height() - 1 - static_cast<int>(w.Y));
}

} // namespace

class FittedViewTest : public QObject {
  Q_OBJECT
private slots:
  void init() { dir_ = std::make_unique<QTemporaryDir>(); }
  void gridsOfEveryWidthFillTheSameShare();
  void oneSignedDataSitInTheMiddle();
  void turntableKeepsTheZAxisUpright();
  void readoutOverEveryPixelOfTheSurface();
  void readoutShowsTheGridPointsOwnCoordinates();
  void colourBarKeepsThePalettesBytes();

private:
  std::unique_ptr<QTemporaryDir> dir_;
};

void FittedViewTest::gridsOfEveryWidthFillTheSameShare() {
  struct Grid {
    const char *Name;
    double X0, Width;
  };
  // 1e-300 still has a normal spacing (2.5e-302) with 41 points.
  const Grid grids[] = {
      {"narrow", 0, 1e-3},    {"narrow-far", 1000, 1e-3}, {"mid", 0, 6.3},
      {"mid-far", 1000, 6.3}, {"wide", 0, 62.8},          {"wide-far", 1000, 62.8},
      {"tiny", 0, 1e-300},    {"huge", -1e19, 2e19},      {"vast", -1e38, 2e38}};
  double lo = 1, hi = 0;
  for (const Grid &g : grids) {
    const QString data =
        WriteValues(*dir_, g.Name, 41, g.X0, g.X0 + g.Width, -g.Width / 2, g.Width / 2, Wave);
    const QImage picture = Snapshot(*dir_, data);
    QVERIFY2(!picture.isNull(), g.Name);
    const QRect lit = LitBounds(picture);
    QVERIFY2(HasMargins(lit, picture), g.Name);
    const double share = Share(lit, picture);
    qInfo("%s: %d x %d lit at (%d, %d), share %.3f", g.Name, lit.width(), lit.height(), lit.left(),
          lit.top(), share);
    // And the plot is drawn, not only its box: a good part of the box is covered.
    QVERIFY2(LitPixels(picture) > picture.width() * picture.height() / 8, g.Name);
    lo = std::min(lo, share);
    hi = std::max(hi, share);
  }
  QVERIFY2(hi <= 1.5 * lo, qPrintable(QString("shares %1 to %2").arg(lo).arg(hi)));
}

void FittedViewTest::oneSignedDataSitInTheMiddle() {
  for (const bool flip : {false, true}) {
    const QString data =
        WriteValues(*dir_, flip ? "negative" : "positive", 41, -5, 5, -5, 5,
                    [flip](double u, double v) { return (flip ? -1 : 1) * Density(u, v); });
    const QImage picture = Snapshot(*dir_, data);
    QVERIFY(!picture.isNull());
    const QRect lit = LitBounds(picture);
    QVERIFY(HasMargins(lit, picture));
    // The free space above and below the plot, and left and right, about equal.
    const int above = lit.top(), below = picture.height() - 1 - lit.bottom();
    const int left = lit.left(), right = picture.width() - 1 - lit.right();
    QVERIFY2(std::abs(above - below) <= picture.height() / 12,
             qPrintable(QString("above %1, below %2").arg(above).arg(below)));
    QVERIFY2(std::abs(left - right) <= picture.width() / 12,
             qPrintable(QString("left %1, right %2").arg(left).arg(right)));
    // Filling the window as the two-signed wave does, not a third of it empty.
    QVERIFY(lit.height() > picture.height() * 2 / 3);
  }
}

void FittedViewTest::turntableKeepsTheZAxisUpright() {
  const QString data = WriteValues(*dir_, "wave", 41, 0, 6.3, 0, 6.3, Wave);
  const std::unique_ptr<TForm1> form = OpenedWindow(data, {"--plot", "2"});
  QVERIFY(form);
  QVERIFY(form->Camera.Turntable);
  for (const float phi : {0.0f, 90.0f, 180.0f, 270.0f, 30.0f}) {
    form->Camera.CameraPhi = phi;
    const QImage frame = form->GrabFrame();
    QVERIFY(!frame.isNull());
    const SceneTransform &t = form->LastSceneTransform();
    // The plot's z axis through the point the camera turns about (the middle of the
    // view) stands straight up the screen; a corner's vertical edge leans only by the
    // perspective.
    const CameraState &c = form->Camera;
    const WindowPoint lo = ProjectToWindow(t, c.PivotX, c.PivotY, -6);
    const WindowPoint hi = ProjectToWindow(t, c.PivotX, c.PivotY, 6);
    QVERIFY(lo.Visible && hi.Visible);
    QVERIFY2(std::fabs(hi.X - lo.X) < 0.5,
             qPrintable(QString("phi %1: %2 against %3").arg(phi).arg(hi.X).arg(lo.X)));
    QVERIFY(hi.Y - lo.Y > 100);
    const WindowPoint clo = ProjectToWindow(t, -8, -8, -6), chi = ProjectToWindow(t, -8, -8, 6);
    QVERIFY2(std::fabs(chi.X - clo.X) < 0.15 * (chi.Y - clo.Y), qPrintable(QString::number(phi)));
    // Nothing seen from below: the box's base lies below its top on the screen.
    QVERIFY(LitPixels(frame) > frame.width() * frame.height() / 8);
  }
  // A horizontal drag turns the plot about its z axis: z stays upright.
  QTest::mousePress(form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  QTest::mouseMove(form.get(), QPoint(300, 230));
  QTest::mouseRelease(form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 230));
  form->RotationTimer->stop();
  form->GrabFrame();
  const CameraState &c = form->Camera;
  QVERIFY(c.CameraPhi != 30.0f && c.CameraTheta != kFitTheta); // turned and tilted
  const WindowPoint lo = ProjectToWindow(form->LastSceneTransform(), c.PivotX, c.PivotY, -6);
  const WindowPoint hi = ProjectToWindow(form->LastSceneTransform(), c.PivotX, c.PivotY, 6);
  QVERIFY(std::fabs(hi.X - lo.X) < 0.5 && hi.Y > lo.Y + 50);
}

void FittedViewTest::readoutOverEveryPixelOfTheSurface() {
  const QString data = WriteValues(*dir_, "coarse", 20, 0, 1, -1, 0, Wave);
  const std::unique_ptr<TForm1> form = OpenedWindow(data, {"--plot", "2", "--no-axes"});
  QVERIFY(form);
  const QImage frame = form->GrabFrame();
  int surface = 0, answered = 0;
  for (int y = 1; y < frame.height(); y += 5)
    for (int x = 1; x < frame.width(); x += 5) {
      const QRgb c = frame.pixel(x, y) & 0xFFFFFF;
      if (c == 0 || c == 0xFFFFFF)
        continue; // the background, or the frame box's white lines
      ++surface;
      form->PointerAt(x, y);
      answered += !form->ReadoutText().empty();
    }
  qInfo("%d of %d surface pixels read out", answered, surface);
  QVERIFY(surface > 1000);
  QVERIFY2(answered >= surface * 95 / 100,
           qPrintable(QString("%1 of %2").arg(answered).arg(surface)));
}

void FittedViewTest::readoutShowsTheGridPointsOwnCoordinates() {
  // An off-centre display window: x from 0 to 1, y from -1 to 0, 20 points each.
  // A slope rising away from the viewer: every point is in sight.
  const auto slope = [](double u, double v) { return 0.25 + u + v; };
  const QString data = WriteValues(*dir_, "offcentre", 20, 0, 1, -1, 0, slope);
  const std::unique_ptr<TForm1> form = OpenedWindow(data, {"--plot", "2", "--no-axes"});
  QVERIFY(form);
  form->GrabFrame();
  const double d = 1.0 / 19;
  struct Probe {
    int Ix, Iy;
    const char *X, *Y;
  };
  // The spacing 0.0526 asks for three decimals; 0 shows as 0 (a point on the front
  // edge x = 0, where nothing hides it).
  for (const Probe &p :
       {Probe{5, 7, "0.263", "-0.632"}, Probe{12, 3, "0.632", "-0.842"},
        Probe{0, 10, "0", "-0.474"}, Probe{9, 5, "0.474", "-0.737"}, Probe{17, 19, "0.895", "0"}}) {
    const QPoint at = PixelOf(*form, p.Ix, p.Iy);
    form->PointerAt(at.x(), at.y());
    const std::string expected = std::string("x=") + p.X + "  y=" + p.Y + "  Psi=" +
                                 ValueText(static_cast<float>(slope(p.Ix * d, p.Iy * d)));
    QCOMPARE(QString::fromStdString(form->ReadoutText()), QString::fromStdString(expected));
  }
}

void FittedViewTest::colourBarKeepsThePalettesBytes() {
  const QString data = WriteValues(*dir_, "wave", 61, 0, 6.3, 0, 6.3, Wave);
  const std::unique_ptr<TForm1> form =
      OpenedWindow(data, {"--plot", "2", "--palette", "4", "--no-axes"});
  QVERIFY(form);
  const QImage first = form->GrabFrame();
  const QImage second = form->GrabFrame();
  const QImage third = form->GrabFrame();
  PixelRect area = ColorBarArea(form->State.ShowPsi2, form->State.Extremes, form->OverlayTextFont(),
                                first.width(), first.height());
  // The strip itself: from the ticks' columns, above their lower ends.
  const QRect bar(static_cast<int>(area.X0), first.height() - static_cast<int>(area.Y1),
                  static_cast<int>(area.X1 - area.X0), static_cast<int>(area.Y1 - area.Y0));
  QVERIFY(bar.width() > 20 && bar.height() > 5);
  QCOMPARE(DifferingPixels(second, first, bar), 0);
  QCOMPARE(DifferingPixels(third, first, bar), 0);
  // The batch picture's bar is the window's.
  const QImage batch = Snapshot(*dir_, data, {"--palette", "4"});
  QVERIFY(!batch.isNull());
  QCOMPARE(batch.size(), first.size());
  QCOMPARE(DifferingPixels(batch, second, bar), 0);
}

int main(int argc, char **argv) {
  return RunWindowTests<FittedViewTest>(argc, argv);
}

#include "FittedView_guitest.moc"
