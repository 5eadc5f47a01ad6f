// The map in the real window, driven by the pointer and keys: "Mapa" shows it with
// the cells' own colours, a drag shifts it and turns nothing, the wheel zooms about
// the pointer, Home fits it again, and leaving the map brings the 3-D view back as
// it was; the read-out names the cell under the pointer.
#include "app/Unit1.h"
#include "plot/AxisTicks.h"
#include "tests/app/AppTestFiles.h"
#include "tests/app/WindowTestMain.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using namespace psiview;

class MapWindowTest : public QObject {
  Q_OBJECT
private slots:
  void mapShowsTheCellsColours();
  void dragShiftsWheelZoomsHomeFits();
  void leavingTheMapRestoresTheView();
};

namespace {

// The cell's colour of grid point (ix, iy) at the pointer pixel (x, y) of a frame.
QColor PixelColour(const QImage &frame, QPoint at) {
  return frame.pixelColor(at);
}

void Wheel(TForm1 &form, QPoint at, int delta) {
  QWheelEvent event(at, form.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&form, &event);
}

} // namespace

void MapWindowTest::mapShowsTheCellsColours() {
  QTemporaryDir dir;
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.LoadDataFile(WriteBump(dir));
  form.temp1->trigger();
  form.Mapa1->trigger();
  QVERIFY(form.Mapa1->isChecked());
  const QImage frame = form.GrabFrame();
  // Under each of some pointer positions the pixel has the colour of the cell the
  // read-out names there.
  int seen = 0;
  for (const QPoint at : {QPoint(200, 150), QPoint(330, 240), QPoint(420, 300), QPoint(300, 90)}) {
    const GridPick pick = form.Map().CellAt(at.x(), at.y());
    if (!pick.Found)
      continue;
    const ColorRGB c = form.State.Cells[static_cast<std::int32_t>(pick.Ix)][pick.Iy].Color;
    QCOMPARE(PixelColour(frame, at), QColor(c.R, c.G, c.B));
    ++seen;
  }
  QVERIFY(seen >= 3);
  form.PointerAt(0, 0); // the 3-D read-out is not the map's
  QTest::mouseMove(form.windowHandle(), QPoint(330, 240));
  const GridPick pick = form.Map().CellAt(330, 240);
  QVERIFY(pick.Found);
  QVERIFY(form.ReadoutText().starts_with("x=" + GeneralText(pick.X) + "  y=" + GeneralText(pick.Y) +
                                         "  Psi="));
}

void MapWindowTest::dragShiftsWheelZoomsHomeFits() {
  QTemporaryDir dir;
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.LoadDataFile(WriteBump(dir));
  form.Mapa1->trigger();
  form.GrabFrame();
  const MapCamera fitted = form.Map().Controller().Camera();
  const CameraState camera = form.Camera;
  // A drag of (40, 25) pixels: the cell under the press is under the release.
  const GridPick before = form.Map().CellAt(300, 200);
  QVERIFY(before.Found);
  QWindow *window = form.windowHandle();
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
  QTest::mouseMove(window, QPoint(320, 210));
  QTest::mouseMove(window, QPoint(340, 225));
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(340, 225));
  const GridPick after = form.Map().CellAt(340, 225);
  QVERIFY(after.Found);
  QCOMPARE(after.Ix, before.Ix);
  QCOMPARE(after.Iy, before.Iy);
  QCOMPARE(form.Camera.DragPhi, camera.DragPhi); // nothing turned
  QCOMPARE(form.Camera.CameraPhi, camera.CameraPhi);
  // Three notches in about (250, 180): the same cell stays under the pointer.
  const GridPick under = form.Map().CellAt(250, 180);
  Wheel(form, QPoint(250, 180), 360);
  QCOMPARE(form.Map().CellAt(250, 180).Ix, under.Ix);
  QCOMPARE(form.Map().CellAt(250, 180).Iy, under.Iy);
  QVERIFY(form.Map().Controller().Camera().Scale > fitted.Scale * 1.9);
  QCOMPARE(form.Camera.CameraR, camera.CameraR); // the 3-D camera did not zoom
  QTest::keyClick(&form, Qt::Key_Home);
  QCOMPARE(form.Map().Controller().Camera().Scale, fitted.Scale);
  QCOMPARE(form.Map().Controller().Camera().CenterX, fitted.CenterX);
}

void MapWindowTest::leavingTheMapRestoresTheView() {
  QTemporaryDir dir;
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.LoadDataFile(WriteBump(dir));
  form.Powierzchnia1->trigger();
  const QImage plot = form.GrabFrame();
  form.Mapa1->trigger();
  QTest::keyClick(&form, Qt::Key_Left); // keys that would turn the 3-D plot
  QWindow *window = form.windowHandle();
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
  QTest::mouseMove(window, QPoint(360, 260));
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(360, 260));
  QVERIFY(form.GrabFrame() != plot);
  form.Mapa1->trigger();
  QVERIFY(!form.Mapa1->isChecked());
  QCOMPARE(form.GrabFrame(), plot);
}

int main(int argc, char **argv) {
  return RunWindowTests<MapWindowTest>(argc, argv);
}

#include "MapWindow_guitest.moc"
