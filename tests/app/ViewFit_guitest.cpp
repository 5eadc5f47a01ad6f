// The view fit of the main window: "Dopasuj widok" and Home show the whole grid
// with the camera fitted and the range dialog holding the grid's extents; the
// command line's view options fit, or keep the start view, or override a part.
#include "AppTestFiles.h"
#include "WindowTestMain.h"
#include "app/CommandLine.h"
#include "app/PsiApplication.h"
#include "app/Unit1.h"
#include "app/ViewOptions.h"
#include "dialogs/okcancel2.h"
#include "glview/CameraFit.h"
#include "glview/LocaleNumbers.h"
#include "plot/ViewFit.h"
#include "tests/support/GlRequirement.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace psiview;

namespace {

QStringList RangeBoxes(const TOKRightDlg *dialog) {
  return {dialog->Edit1->text(), dialog->Edit2->text(), dialog->Edit3->text(),
          dialog->Edit4->text()};
}

QStringList LocaleTexts(std::initializer_list<double> values) {
  QStringList out;
  for (double v : values)
    out << LocaleFloatToStr(v);
  return out;
}

// The distance at which the form's frame box fills its window at the current angles.
// (turning about the middle of its height, which the camera's pivot must be).
float ExpectedFit(const TForm1 &form) {
  const FitBox box = FrameBoxExtent(form.State.View());
  const CameraPlacement fit = FitCameraPlacement(
      form.ShowAxes() ? WithLabelRoom(box, kAxisLabelRoom) : box, form.Camera.CameraPhi,
      form.Camera.CameraTheta, form.ViewAspect(), form.Camera.Turntable);
  const CameraState &c = form.Camera;
  const bool pivot = c.PivotX == fit.PivotX && c.PivotY == fit.PivotY && c.PivotZ == fit.PivotZ;
  return pivot ? fit.R : -1.0f;
}

} // namespace

class ViewFitTest : public QObject {
  Q_OBJECT
private slots:
  void init();
  void homeShowsTheWholeGridFitted();
  void homeWithoutAGridDoesNothing();
  void commandLineFitsTiltedOrKeepsTheStartView();
  void commandLineOptionsOverrideTheirPart();

private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString wide_; // 0..62.8 in both axes, 101 x 101
};

void ViewFitTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  wide_ = WriteGridFolder(*dir_, "wide", 101, 0, 62.8, 101, 0, 62.8);
}

void ViewFitTest::homeShowsTheWholeGridFitted() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  if (!form.HasContext())
    PSIVIEW_QTEST_NO_GL("no OpenGL context on this display");
  form.LoadDataFile(wide_);
  // The menu's load keeps the start window (-12..12, clipped to 0..12) and camera.
  QCOMPARE(form.State.Range.XTo, 12.0);
  QCOMPARE(form.Camera.CameraR, 10.0f);
  const double partMax = form.State.Extremes.PsiMax;
  form.Camera.CameraPhi = 30.0f;
  form.Camera.CameraTheta = 300.0f;
  form.Camera.CameraX = 1.5f;
  form.Camera.CameraY = -2.0f;

  QTest::keyClick(&form, Qt::Key_Home);

  const DisplayRange &r = form.State.Range;
  QCOMPARE(QList<double>({r.XFrom, r.XTo, r.YFrom, r.YTo}), QList<double>({0, 62.8, 0, 62.8}));
  QCOMPARE(r.Index.IxTo, 100);
  QCOMPARE(RangeBoxes(form.OKRightDlg), LocaleTexts({0, 62.8, 0, 62.8}));
  // Extremes over the whole grid now: the peak at a quarter of x lies outside 0..12.
  QVERIFY(form.State.Extremes.PsiMax > partMax + 0.01);
  QCOMPARE(form.State.Extremes.PsiMax, 1.0);
  QCOMPARE(form.Camera.CameraPhi, 30.0f);
  QCOMPARE(form.Camera.CameraTheta, 300.0f);
  QCOMPARE(form.Camera.CameraX, 0.0f);
  QCOMPARE(form.Camera.CameraY, 0.0f);
  // The fitted box: the display window spans the fixed size in the scene.
  QCOMPARE(form.State.Proportions, SceneProportions::Box);
  const FitBox box = FrameBoxExtent(form.State.View());
  QCOMPARE(box.X1 - box.X0, kSceneSpan);
  QCOMPARE(box.Y1 - box.Y0, kSceneSpan);
  QCOMPARE(form.Camera.CameraR, ExpectedFit(form));
  QVERIFY2(form.windowTitle().startsWith("Kamera: R="), qPrintable(form.windowTitle()));
  QVERIFY2(form.windowTitle().endsWith(", Phi=30, Theta=300, X=0, Y=0"),
           qPrintable(form.windowTitle()));

  // What the window shows: the plot inside, with a margin at every edge.
  const QImage frame = form.GrabFrame();
  const QRect lit = LitBounds(frame);
  QVERIFY(lit.left() > 0 && lit.top() > 0);
  QVERIFY(lit.right() < frame.width() - 1 && lit.bottom() < frame.height() - 1);
  QVERIFY(lit.width() > frame.width() * 3 / 4 || lit.height() > frame.height() * 3 / 4);

  // The menu item does the same from any view.
  form.Camera.CameraR = 3.0f;
  form.DopasujWidok1->trigger();
  QCOMPARE(form.Camera.CameraR, ExpectedFit(form));
}

void ViewFitTest::homeWithoutAGridDoesNothing() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QString caption = form.windowTitle();
  QTest::keyClick(&form, Qt::Key_Home);
  QCOMPARE(form.Camera.CameraR, 10.0f);
  QCOMPARE(form.State.Range.XFrom, -12.0);
  QCOMPARE(RangeBoxes(form.OKRightDlg), LocaleTexts({-12, 12, -12, 12}));
  QCOMPARE(form.windowTitle(), caption);
  // Started without a file: the command line leaves the start state as it is.
  QVERIFY(!ApplyViewOptions(form, ParseCommandLine({})).has_value());
  const CameraState &c = form.Camera;
  QCOMPARE(QList<float>({c.CameraR, c.CameraPhi, c.CameraTheta, c.CameraX, c.CameraY}),
           QList<float>({10, 0, 0, 0, 0}));
  QCOMPARE(form.State.Range.XTo, 12.0);
  QCOMPARE(form.State.PaletteKind, std::int16_t{5});
  QCOMPARE(form.windowTitle(), caption);
}

void ViewFitTest::commandLineFitsTiltedOrKeepsTheStartView() {
  for (const bool noFit : {false, true}) {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.LoadDataFile(wide_);
    std::vector<std::string> args = {wide_.toStdString()};
    if (noFit)
      args.insert(args.begin(), "--no-fit");
    QVERIFY(!ApplyViewOptions(form, ParseCommandLine(args)).has_value());
    const CameraState &c = form.Camera;
    if (noFit) {
      QCOMPARE(QList<float>({c.CameraR, c.CameraPhi, c.CameraTheta}), QList<float>({10, 0, 0}));
      QCOMPARE(form.State.Range.XTo, 12.0);
      QCOMPARE(RangeBoxes(form.OKRightDlg), LocaleTexts({-12, 12, -12, 12}));
      QCOMPARE(form.State.Proportions, SceneProportions::GridUnits);
      QVERIFY(!c.Turntable);
      QCOMPARE(c.PivotZ, 0.0f);
    } else {
      QVERIFY(c.Turntable);
      QCOMPARE(QList<float>({c.CameraPhi, c.CameraTheta}), QList<float>({kFitPhi, kFitTheta}));
      QCOMPARE(form.State.Range.XTo, 62.8);
      QCOMPARE(c.CameraR, ExpectedFit(form));
      QCOMPARE(RangeBoxes(form.OKRightDlg), LocaleTexts({0, 62.8, 0, 62.8}));
    }
  }
}

void ViewFitTest::commandLineOptionsOverrideTheirPart() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.LoadDataFile(wide_);
  // A window and angles of their own: the camera is fitted to them.
  ApplyViewOptions(form, ParseCommandLine({"--range", "10", "20", "30", "40", "--phi", "0",
                                           "--theta", "270", "--palette", "3", "--plot", "2",
                                           "--step", "2", wide_.toStdString()}));
  QCOMPARE(form.State.Range.XFrom, 10.0);
  QCOMPARE(form.State.Range.YTo, 40.0);
  QCOMPARE(form.State.Step, 2);
  QCOMPARE(form.OKRightDlg->Edit11->text(), QString("2"));
  QCOMPARE(form.State.PaletteKind, std::int16_t{3});
  QVERIFY(form.wlength1->isChecked());
  QCOMPARE(form.State.PlotKind, std::int16_t{2});
  QCOMPARE(form.Camera.CameraTheta, 270.0f);
  QCOMPARE(form.Camera.CameraR, ExpectedFit(form));
  // Distance and shift as given, the rest fitted.
  ApplyViewOptions(form,
                   ParseCommandLine({"--distance", "42", "--pan", "1", "-2", wide_.toStdString()}));
  const CameraState &c = form.Camera;
  QCOMPARE(QList<float>({c.CameraR, c.CameraX, c.CameraY, c.CameraPhi, c.CameraTheta}),
           QList<float>({42, 1, -2, kFitPhi, kFitTheta}));
  QCOMPARE(form.State.Range.XTo, 62.8);
}

int main(int argc, char **argv) {
  return RunWindowTests<ViewFitTest>(argc, argv);
}

#include "ViewFit_guitest.moc"
