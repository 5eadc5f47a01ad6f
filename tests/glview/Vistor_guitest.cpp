// Real input events on the view window: the buttons-alone rule, the grabbed drag,
// the wheel, free rotation on its timer, the three keys and the about box.
#include "TestVistor.h"

#include "glview/LocaleNumbers.h"
#include "tests/support/OutsideTool.h"

#include <GL/glu.h>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <map>
#include <memory>

using namespace psiview;

class VistorGui : public QObject {
  Q_OBJECT

  std::unique_ptr<TestVistor> view;

  QWindow *Window() { return view->windowHandle(); }
  bool Drew() const {
    return std::find(view->Calls.begin(), view->Calls.end(), "DrawScene") != view->Calls.end();
  }
  void Move(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, buttons,
                      modifiers);
    QApplication::sendEvent(view.get(), &event);
  }
  void Wheel(int delta) {
    const QPointF at(50, 50);
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &event);
  }
  // A left drag through the real window: press, the given motion, release.
  void LeftDrag(QPoint from, std::initializer_list<QPoint> path) {
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, from);
    for (QPoint p : path)
      QTest::mouseMove(Window(), p);
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, path.end()[-1]);
  }

  // The pixel at the window's centre as the X server holds it: what is on the screen.
  QColor Shown() {
    const QPoint c(view->width() / 2, view->height() / 2);
    return view->screen()->grabWindow(view->winId(), c.x(), c.y(), 1, 1).toImage().pixelColor(0, 0);
  }
  // An overlay that covers the whole view in the given colour, unlit and unfogged.
  void PaintOverlay(const QColor &colour) {
    view->OnOverlay = [colour] {
      glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
      glDisable(GL_LIGHTING);
      glDisable(GL_FOG);
      glDisable(GL_DEPTH_TEST);
      glColor3ub(static_cast<GLubyte>(colour.red()), static_cast<GLubyte>(colour.green()),
                 static_cast<GLubyte>(colour.blue()));
      glBegin(GL_QUADS);
      glVertex3f(-1, -1, -1);
      glVertex3f(1, -1, -1);
      glVertex3f(1, 1, -1);
      glVertex3f(-1, 1, -1);
      glEnd();
      glPopAttrib();
    };
  }
  static bool SameColour(const QColor &a, const QColor &b) {
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1;
  }

private slots:
  void init() {
    if (!GlContextAvailable())
      PSIVIEW_QTEST_NO_GL(kNoGl);
    view = std::make_unique<TestVistor>();
    view->resize(400, 300);
    QVERIFY(ShowAndExpose(*view));
    QVERIFY(view->HasContext());
    view->activateWindow();
    view->Calls.clear();
  }
  void cleanup() { view.reset(); }

  void leftDragTurnsAndReleaseCommits() {
    view->StatusInCaption = true;
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(Window(), QPoint(150, 80));
    QCOMPARE(view->Camera.DragPhi, 10.0f);
    QCOMPARE(view->Camera.DragTheta, -4.0f);
    QVERIFY(Drew());
    QCOMPARE(view->windowTitle(), QString("Kamera: R=10, Phi=10, Theta=-4, X=0, Y=0"));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    QCOMPARE(view->Camera.CameraPhi, 10.0f);
    QCOMPARE(view->Camera.CameraTheta, 356.0f);
    QCOMPARE(view->Camera.DragPhi, 0.0f);
    QVERIFY(view->RotationTimer->isActive()); // the last step was (50, -20)
  }

  void motionCountsOnlyWithOneButtonAlone() {
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    view->Calls.clear();
    Move({150, 80}, Qt::LeftButton, Qt::ShiftModifier);
    Move({150, 80}, Qt::LeftButton, Qt::ControlModifier);
    Move({150, 80}, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    Move({150, 80}, Qt::LeftButton | Qt::MiddleButton, Qt::NoModifier);
    Move({150, 80}, Qt::MiddleButton, Qt::NoModifier);
    Move({150, 80}, Qt::NoButton, Qt::NoModifier);
    QCOMPARE(view->Camera.DragPhi, 0.0f);
    QCOMPARE(view->Camera.DragX, 0.0f);
    QVERIFY(view->Calls.empty());
    Move({150, 80}, Qt::LeftButton, Qt::NoModifier);
    QCOMPARE(view->Camera.DragPhi, 10.0f);
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
  }

  // Shift and Ctrl block a drag with or without other keys; Alt, Meta or a keypad key
  // held alone does not.
  void dragModifierRule_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("drags");
    QTest::newRow("alt") << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    QTest::newRow("meta") << Qt::KeyboardModifiers(Qt::MetaModifier) << true;
    QTest::newRow("alt+meta") << (Qt::AltModifier | Qt::MetaModifier) << true;
    QTest::newRow("keypad") << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
    QTest::newRow("alt+shift") << (Qt::AltModifier | Qt::ShiftModifier) << false;
    QTest::newRow("meta+ctrl") << (Qt::MetaModifier | Qt::ControlModifier) << false;
  }
  void dragModifierRule() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, drags);
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    view->Calls.clear();
    Move({150, 80}, Qt::LeftButton, modifiers);
    QCOMPARE(view->Camera.DragPhi, drags ? 10.0f : 0.0f);
    QCOMPARE(Drew(), drags);
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    QTest::mousePress(Window(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    Move({175, 25}, Qt::RightButton, modifiers);
    QCOMPARE(view->Camera.DragX, drags ? 1.0f : 0.0f);
    QTest::mouseRelease(Window(), Qt::RightButton, Qt::NoModifier, QPoint(175, 25));
  }

  void rightDragShiftsAndStartsNoRotation() {
    QTest::mousePress(Window(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(Window(), QPoint(175, 25));
    QCOMPARE(view->Camera.DragX, 1.0f);
    QCOMPARE(view->Camera.DragY, 1.0f);
    QCOMPARE(view->Camera.SpeedPhi, 0.0f);
    QTest::mouseRelease(Window(), Qt::RightButton, Qt::NoModifier, QPoint(175, 25));
    QCOMPARE(view->Camera.CameraX, 1.0f);
    QCOMPARE(view->Camera.CameraY, 1.0f);
    QCOMPARE(view->Camera.DragX, 0.0f);
    QVERIFY(!view->RotationTimer->isActive());
  }

  void grabbedDragGoesOnLeftOfTheWindow() {
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 50));
    QTest::mouseMove(Window(), QPoint(0, 50));
    QCOMPARE(view->Camera.DragPhi, -1.0f);
    QTest::mouseMove(Window(), QPoint(-1, 50));
    QCOMPARE(view->Camera.DragPhi, -1.2f);
    QCOMPARE(view->Camera.SpeedPhi, -1.0f);
    QTest::mouseMove(Window(), QPoint(-45, -20));
    QCOMPARE(view->Camera.DragPhi, -10.0f);
    QCOMPARE(view->Camera.DragTheta, -14.0f);
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(-45, -20));
    QCOMPARE(view->Camera.CameraPhi, 350.0f);
  }

  void wheelZoomsBySignOnly() {
    view->StatusInCaption = true;
    Wheel(120);
    QCOMPARE(view->Camera.CameraR, 11.0f);
    Wheel(1);
    QCOMPARE(view->Camera.CameraR, 12.1f);
    QCOMPARE(view->windowTitle(),
             "Kamera: R=" + LocaleFloatText(12.1f) + ", Phi=0, Theta=0, X=0, Y=0");
    QVERIFY(Drew());
    view->Calls.clear();
    Wheel(0);
    QCOMPARE(view->Camera.CameraR, 12.1f);
    QVERIFY(view->Calls.empty());
    Wheel(-240);
    QCOMPARE(view->Camera.CameraR, static_cast<float>(0.9L * 12.1f));
  }

  void freeRotationRunsOnAndStopsByItself() {
    view->StatusInCaption = true;
    LeftDrag({100, 100}, {{110, 100}, {113, 100}});
    QVERIFY(view->RotationTimer->isActive());
    QCOMPARE(view->RotationTimer->interval(), 10);
    QCOMPARE(view->RotationTimer->timerType(), Qt::PreciseTimer);
    const float released = view->Camera.CameraPhi;
    QTRY_VERIFY_WITH_TIMEOUT(!view->RotationTimer->isActive(), 10000);
    QCOMPARE(view->Camera.SpeedPhi, 0.0f);
    QVERIFY(view->Camera.CameraPhi > released + 10.0f); // about 15 degrees of coasting
    QCOMPARE(view->windowTitle(), QString("Szybkosc obrotow: Phi=0, Theta=0"));
  }

  // Ticks called by hand on a simulated clock, each frame costing frameMs: a tick
  // comes 10 ms after the last began, or when its frame is done if that is later.
  // Returns the simulated milliseconds from release to the spin's end.
  std::int64_t SpinStopMs(std::int64_t frameMs) {
    constexpr std::int64_t ms = 1'000'000;
    std::int64_t now = 0;
    view->Clock = [&now] { return now; };
    LeftDrag({100, 100}, {{103, 100}}); // speed 3, released at 0
    view->RotationTimer->stop();        // the test's ticks only; the spin's clock runs on
    view->OnScene = [&now, frameMs] { now += frameMs * ms; };
    std::int64_t tick = 0;
    for (int frames = 0; frames < 10000; ++frames) {
      tick = std::max(tick + 10 * ms, now);
      now = tick;
      view->RotationTimer->start(); // a stop below ends the spin
      view->RotationTimerTick();
      if (!view->RotationTimer->isActive())
        break;
    }
    view->RotationTimer->stop();
    view->Clock = nullptr;
    view->OnScene = nullptr;
    return tick / ms;
  }

  void spinStopsAfterTheSameWallTimeWhateverTheFrameCost() {
    const std::int64_t fast = SpinStopMs(1);
    QCOMPARE(view->Camera.SpeedPhi, 0.0f);
    const float turnedFast = view->Camera.CameraPhi;
    view->Camera = CameraState();
    const std::int64_t slow = SpinStopMs(200);
    QVERIFY2(fast >= 990 && fast <= 1010, qPrintable(QString::number(fast)));
    // The slow spin ends with the first frame after the fast one's end.
    QVERIFY2(slow >= fast - 5 && slow <= fast + 200,
             qPrintable(QString("%1 against %2").arg(slow).arg(fast)));
    QCOMPARE(view->Camera.SpeedPhi, 0.0f);
    QVERIFY(std::fabs(view->Camera.CameraPhi - turnedFast) < 0.05f); // the same coasting
  }

  // Moves queued in the X server while the window is busy reach it one by one:
  // the speed at release is the last single step, not the merged sum.
  void queuedMovesGiveTheLastSingleStep() {
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty())
      QSKIP("xdotool is not installed");
    view->move(0, 0);
    QCoreApplication::processEvents();
    const QPoint start = view->mapToGlobal(QPoint(40, 150));
    QStringList args{"mousemove", QString::number(start.x()), QString::number(start.y()),
                     "mousedown", "1"};
    for (int i = 1; i <= 300; ++i)
      args << "mousemove" << QString::number(start.x() + i) << QString::number(start.y());
    args << "mouseup"
         << "1";
    // The GUI thread waits here, so all 300 moves are queued before any is handled.
    QCOMPARE(RunOutsideTool(xdotool, args), 0);
    QTRY_VERIFY_WITH_TIMEOUT(view->RotationTimer->isActive(), 10000);
    QCOMPARE(view->Camera.SpeedPhi, 1.0f);
    QCOMPARE(view->Camera.SpeedTheta, 0.0f);
    QCOMPARE(view->Camera.CameraPhi, 60.0f); // 300 pixels at 5 per degree, none lost
  }

  // Lets the posted ends of move batches run, so the next move is a batch's first.
  static void SettleMoves() {
    for (int i = 0; i < 4; ++i)
      QCoreApplication::processEvents();
  }

  // Frames cost 100 ms on a simulated clock: moving frames are drawn thinned, and the
  // full frame comes when the drag, the spin or the zoom ends.
  void thinnedWhileMovingFullWhenMotionEnds() {
    constexpr std::int64_t ms = 1'000'000;
    std::int64_t now = 0;
    std::vector<int> drawn;
    view->Clock = [&now] { return now; };
    view->OnScene = [&] {
      now += 100 * ms;
      drawn.push_back(view->DrawThinning());
    };
    view->RenderFrame();
    QCOMPARE(drawn.back(), 1); // still
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(Window(), QPoint(120, 100));
    QCOMPARE(drawn.back(), 3); // 100 ms / 3^2 under the 20 ms aimed at
    const std::size_t before = drawn.size();
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 100));
    QVERIFY(view->RotationTimer->isActive()); // still moving: no frame yet
    QCOMPARE(drawn.size(), before);
    view->SwobodneObrotyWygaszanie = 1000; // the next tick ends the spin
    now += 10 * ms;
    view->RotationTimerTick();
    QVERIFY(!view->RotationTimer->isActive());
    QCOMPARE(drawn.back(), 1); // the spin's last frame is the full one
    SettleMoves();

    Wheel(120);
    QCOMPARE(drawn.back(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(!view->WheelSettle->isActive(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(drawn.back(), 1, 5000); // 0.2 s after the last step

    QTest::mousePress(Window(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(Window(), QPoint(130, 100));
    QCOMPARE(drawn.back(), 3);
    QTest::mouseRelease(Window(), Qt::RightButton, Qt::NoModifier, QPoint(130, 100));
    QCOMPARE(drawn.back(), 1); // a shift never spins: full at once
    SettleMoves();

    view->UproszczenieWRuchu = false; // switched off: every frame is full
    QTest::mousePress(Window(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(Window(), QPoint(140, 100));
    QCOMPARE(drawn.back(), 1);
    QTest::mouseRelease(Window(), Qt::RightButton, Qt::NoModifier, QPoint(140, 100));
    view->Clock = nullptr;
    view->OnScene = nullptr;
  }

  // A handler's frame is drawn by paintGL, once, and is on the screen when the handler
  // returns, also when the calls come faster than the display refreshes (the toolkit
  // then defers a plain repaint).
  void handlerFrameIsOnScreenWhenItReturns_data() {
    QTest::addColumn<QString>("handler");
    for (const char *name : {"RenderFrame", "KolorTla", "Mgla", "ambient", "wheel", "drag", "spin"})
      QTest::newRow(name) << QString(name);
  }
  void handlerFrameIsOnScreenWhenItReturns() {
    QFETCH(QString, handler);
    std::int64_t now = 0;
    view->Clock = [&now] { return now; };
    view->SwobodneObroty = false;
    const std::map<QString, std::function<void(int)>> handlers{
        {"RenderFrame", [&](int) { view->RenderFrame(); }},
        {"KolorTla", [&](int i) { view->SetKolorTla(0x010101u * static_cast<unsigned>(i)); }},
        {"Mgla", [&](int i) { view->SetMgla(i % 2 == 0); }},
        {"ambient",
         [&](int i) { view->SetNatezenieSwiatlaOtoczenia(0.1f * static_cast<float>(i)); }},
        {"wheel", [&](int i) { Wheel(i % 2 ? 120 : -120); }},
        {"drag",
         [&](int i) {
           Move({100 + 5 * i, 100}, Qt::LeftButton, Qt::NoModifier);
         }},
        {"spin",
         [&](int) {
           now += 10'000'000;
           view->RotationTimerTick();
         }},
    };
    if (handler == "drag")
      QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    if (handler == "spin") {
      view->SwobodneObrotyWygaszanie = 0; // turns on at its speed
      view->Camera.SpeedPhi = 3;
      view->StartFreeRotation();
      view->RotationTimer->stop(); // the test's ticks only
    }
    const QSignalSpy swapped(view.get(), &QOpenGLWidget::frameSwapped);
    for (int i = 1; i <= 8; ++i) {
      const QColor colour((37 * i) % 200 + 40, (91 * i) % 200 + 40, (53 * i) % 200 + 40);
      PaintOverlay(colour);
      if (handler == "drag")
        SettleMoves(); // so that this move is the first of its batch
      view->SceneInPaint.clear();
      const qsizetype composed = swapped.count();
      handlers.at(handler)(i);
      QCOMPARE(swapped.count() - composed, 1); // composed at once
      QVERIFY2(view->SceneInPaint.size() == 1,
               qPrintable(QString("call %1 drew %2 frames").arg(i).arg(view->SceneInPaint.size())));
      QVERIFY2(view->SceneInPaint[0], "the frame was drawn outside paintGL");
      const QColor shown = Shown();
      QVERIFY2(
          SameColour(shown, colour),
          qPrintable(QString("call %1 shows %2, drew %3").arg(i).arg(shown.name(), colour.name())));
      QCoreApplication::processEvents();
      QCOMPARE(swapped.count() - composed, 1); // and not once more later
    }
    if (handler == "drag")
      QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(140, 100));
    view->Clock = nullptr;
  }

  // A window that is not on the screen draws nothing for a change; a grab draws the
  // frame it reads, by paintGL, and the next show draws again.
  void hiddenWindowDrawsOnlyForAGrabOrAShow() {
    view->hide();
    // Under a window manager the window is unmapped some time after the call.
    QTRY_VERIFY_WITH_TIMEOUT(!view->windowHandle()->isExposed(), 5000);
    PaintOverlay(QColor(200, 40, 90));
    view->SceneInPaint.clear();
    view->SetKolorTla(0x0000FF);
    QVERIFY(view->SceneInPaint.empty());
    const QImage frame = view->GrabFrame();
    QCOMPARE(view->SceneInPaint, std::vector<bool>{true});
    QVERIFY(
        SameColour(frame.pixelColor(frame.width() / 2, frame.height() / 2), QColor(200, 40, 90)));
    view->SceneInPaint.clear();
    QVERIFY(ShowAndExpose(*view));
    QVERIFY(!view->SceneInPaint.empty());
    QVERIFY(std::all_of(view->SceneInPaint.begin(), view->SceneInPaint.end(),
                        [](bool b) { return b; }));
    QTRY_VERIFY_WITH_TIMEOUT(SameColour(Shown(), QColor(200, 40, 90)), 5000);
  }

  void stillLastStepStartsNoRotation() {
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(Window(), QPoint(110, 100));
    Move({110, 100}, Qt::LeftButton, Qt::NoModifier); // Qt drops a real move that goes nowhere
    QCOMPARE(view->Camera.SpeedPhi, 0.0f);
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(110, 100));
    QVERIFY(!view->RotationTimer->isActive());
  }

  // A drag whose events carry their own times (the window system's milliseconds).
  void TimedMouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons, ulong ms) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, view->mapToGlobal(at), button, buttons, Qt::NoModifier);
    event.setTimestamp(ms);
    QApplication::sendEvent(view.get(), &event);
  }

  // A fast drag of 20 moves 10 ms apart, released `pauseMs` after the last move:
  // held still for 0.3 s it gives no spin; released at once it spins at its speed.
  void releaseAfterAPauseGivesNoSpin_data() {
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<bool>("spins");
    QTest::addColumn<float>("speedPhi");
    QTest::newRow("at once") << 0 << true << 5.0f;
    QTest::newRow("after 30 ms") << 30 << true << 5.0f * 7 / 10;
    QTest::newRow("after 0.3 s") << 300 << false << 0.0f;
    QTest::newRow("after 0.1 s") << 100 << false << 0.0f;
  }
  void releaseAfterAPauseGivesNoSpin() {
    QFETCH(int, pauseMs);
    QFETCH(bool, spins);
    QFETCH(float, speedPhi);
    const ulong t0 = 1'000'000;
    TimedMouse(QEvent::MouseButtonPress, {50, 100}, Qt::LeftButton, t0);
    for (int i = 1; i <= 20; ++i)
      TimedMouse(QEvent::MouseMove, {50 + 5 * i, 100}, Qt::LeftButton, t0 + 10ul * i);
    TimedMouse(QEvent::MouseButtonRelease, {150, 100}, Qt::NoButton, t0 + 200 + pauseMs);
    QCOMPARE(view->RotationTimer->isActive(), spins);
    QCOMPARE(view->Camera.SpeedPhi, speedPhi);
    QCOMPARE(view->Camera.CameraPhi, 20.0f); // the drag itself: 100 pixels
    view->RotationTimer->stop();
  }

  void freeRotationOffStartsNoRotation() {
    view->SwobodneObroty = false;
    LeftDrag({100, 100}, {{110, 100}});
    QVERIFY(!view->RotationTimer->isActive());
  }

  void undampedRotationStopsOnlyAtAPress() {
    view->SwobodneObrotyWygaszanie = 0;
    LeftDrag({100, 100}, {{103, 100}});
    const QString caption = view->windowTitle();
    QTest::qWait(100);
    QVERIFY(view->RotationTimer->isActive());
    QCOMPARE(view->Camera.SpeedPhi, 3.0f);
    QCOMPARE(view->windowTitle(), caption); // no speed text without damping
    QTest::mousePress(Window(), Qt::RightButton, Qt::NoModifier, QPoint(200, 200));
    QVERIFY(!view->RotationTimer->isActive());
    QCOMPARE(view->Camera.SpeedPhi, 0.0f);
    QTest::mouseRelease(Window(), Qt::RightButton, Qt::NoModifier, QPoint(200, 200));
  }

  void doubleClickIsNotAPress() {
    view->SwobodneObrotyWygaszanie = 0;
    LeftDrag({100, 100}, {{103, 100}});
    QVERIFY(view->RotationTimer->isActive());
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(20, 20),
                      view->mapToGlobal(QPointF(20, 20)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view.get(), &event);
    QVERIFY(view->RotationTimer->isActive());
    QCOMPARE(view->Camera.PressX, 100);
  }

  void mouseOffLeavesKeysWorking() {
    view->ObslugaMyszy = false;
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(Window(), QPoint(150, 80));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    Wheel(120);
    QCOMPARE(view->Camera.PressX, 0);
    QCOMPARE(view->Camera.CameraPhi, 0.0f);
    QCOMPARE(view->Camera.CameraR, 10.0f);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QVERIFY(view->Maximized);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    QVERIFY(!view->isVisible());
  }

  void enterTogglesMaximizedAndReinitialises() {
    view->setFixedSize(673, 470);
    const GLuint oldBase = view->FontBase;
    QTest::keyClick(view.get(), Qt::Key_Enter);
    QVERIFY(view->Maximized);
    QVERIFY(view->windowState() & Qt::WindowMaximized);
    QVERIFY(view->maximumSize() != QSize(673, 470)); // free to grow while maximised
    QVERIFY(!view->Calls.empty() && view->Calls.front() == "SetupLights");
    view->Current();
    QVERIFY(glIsList(view->FontBase));
    QVERIFY(view->FontBase == oldBase || !glIsList(oldBase));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QVERIFY(!view->Maximized);
    QVERIFY(!(view->windowState() & Qt::WindowMaximized));
    QCOMPARE(view->minimumSize(), QSize(673, 470));
    QCOMPARE(view->maximumSize(), QSize(673, 470));
  }

  void windowStateChangeSetsMaximized() {
    view->setWindowState(Qt::WindowMaximized);
    QVERIFY(view->Maximized);
    view->setWindowState(Qt::WindowNoState);
    QVERIFY(!view->Maximized);
  }

  void f1ShowsTheAboutBox() {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The box runs its own loop; a call queued before F1 runs once inside it, reads
    // the box and closes it.
    QTimer::singleShot(0, this, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      box->accept();
    });
    QTest::keyClick(view.get(), Qt::Key_F1);
    QCOMPARE(title, QString("TVistor"));
    QCOMPARE(icon, QMessageBox::Information);
    view->Current();
    const QString gl = reinterpret_cast<const char *>(glGetString(GL_VERSION));
    const QString glu = reinterpret_cast<const char *>(gluGetString(GLU_VERSION));
    QCOMPARE(text, "Vistor 1.1\n\nOpenGL, wersja " + gl + "\nGLU, wersja " + glu);
  }

  void escCloses() {
    QVERIFY(view->isVisible());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    QVERIFY(!view->isVisible());
  }

  void destroyingWithoutALoopLeavesLaterLoopsWorking() {
    view.reset();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] { loop.exit(5); });
    QCOMPARE(loop.exec(), 5);
  }

  // The application decides when the program ends: a view destroyed inside a
  // running loop leaves the loop running.
  void destroyingInsideALoopLeavesItRunning() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] { view.reset(); });
    QTimer::singleShot(200, &loop, [&] { loop.exit(7); });
    QCOMPARE(loop.exec(), 7);
  }

  // No GL and no hook before the first show: the derived window's hooks are the
  // ones its start-up runs.
  void startUpRunsTheDerivedHooksAtTheFirstShow() {
    TestVistor fresh;
    QVERIFY(!fresh.HasContext());
    QVERIFY(fresh.Calls.empty());
    fresh.resize(200, 150);
    QVERIFY(ShowAndExpose(fresh));
    QVERIFY(fresh.HasContext());
    QVERIFY(!fresh.Calls.empty());
    QCOMPARE(fresh.Calls.front(), std::string("SetupLights"));
  }

private:
  static QString LocaleFloatText(float value);
};

QString VistorGui::LocaleFloatText(float value) {
  return LocaleFloatToStr(value);
}

QTEST_MAIN(VistorGui)
#include "Vistor_guitest.moc"
