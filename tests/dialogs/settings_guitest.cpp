// Drives the real settings window: its start, slider moves with and without
// preview, and closing by OK or through the frame, counting the frames rendered.
#include "dialogs/settings.h"
#include "glview/Vistor.h"
#include "tests/dialogs/DialogTestFiles.h"
#include "tests/support/WindowFrame.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QWindow>
#include <QtTest>
#include <memory>

using namespace psiview;

namespace {

// A view that only counts the frames asked of it.
class CountingView : public TVistor {
public:
  int Frames = 0;
  void RenderFrame() override { ++Frames; }
  void DrawScene() override {}
  void DrawOverlay() override {}
};

} // namespace

class SettingsWindowTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<DialogTestFiles> files;
  std::unique_ptr<Form1State> state;
  std::unique_ptr<CountingView> view;
  std::unique_ptr<TFormSettings> form;

  void Load(const std::string &values) {
    files->WriteGridFile(2, -1, 1, 2, -1, 1);
    state->LoadFile(files->Write("values.dat", values), nullptr);
    QVERIFY(state->HasData());
  }
  void Show() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }

private slots:
  void init() {
    files = std::make_unique<DialogTestFiles>();
    state = std::make_unique<Form1State>();
    view = std::make_unique<CountingView>();
    form = std::make_unique<TFormSettings>(*state, view.get(), nullptr);
  }
  void cleanup() {
    form.reset();
    view.reset();
    state.reset();
    files.reset();
  }

  void atStart() {
    QCOMPARE(form->objectName(), QString("FormSettings"));
    QCOMPARE(form->windowTitle(), QString("Settings"));
    QVERIFY(form->isWindow());
    QVERIFY(!form->isVisible()); // created hidden
    QCOMPARE(form->TBSkala->value(), 6);
    QCOMPARE(form->Label2->text(), QString("6"));
    QVERIFY(form->Label2->font().bold());
    QCOMPARE(form->Label1->text(), QString("Skaluj wykres do:"));
    QVERIFY(form->CBPodglad->isChecked());
    QCOMPARE(form->CBPodglad->text(), QString::fromUtf8("Podgląd"));
    QCOMPARE(form->Button1->text(), QString("OK"));
    QCOMPARE(form->GroupBox1->title(), QString("Skala"));
    QCOMPARE(form->GroupBox1->geometry(), QRect(8, 8, 129, 217));
    QCOMPARE(form->TBSkala->geometry(), QRect(56, 48, 33, 150));
    QCOMPARE(form->CBPodglad->geometry(), QRect(8, 240, 73, 17));
    QCOMPARE(form->Button1->geometry(), QRect(64, 272, 75, 25));
    QCOMPARE(form->TBSkala->orientation(), Qt::Vertical);
    QCOMPARE(form->TBSkala->minimum(), 1);
    QCOMPARE(form->TBSkala->maximum(), 50);
    QCOMPARE(form->TBSkala->tickPosition(), QSlider::TicksRight);
    QCOMPARE(form->TBSkala->tickInterval(), 1);
    QVERIFY(form->TBSkala->invertedAppearance()); // 1 at the top
    QCOMPARE(view->Frames, 0);
    QCOMPARE(state->ScaleTarget, 6.0);
  }

  // The thinned plot while the view moves: on by default, switched by its box, which
  // lies inside the window below the button.
  void simplifyWhileMovingBox() {
    QVERIFY(form->CBUproszczenie->isChecked());
    QVERIFY(view->UproszczenieWRuchu);
    QCOMPARE(form->CBUproszczenie->text(), QString::fromUtf8("Uprość w ruchu"));
    Show();
    QVERIFY(form->rect().contains(form->CBUproszczenie->geometry()));
    QVERIFY(!form->CBUproszczenie->geometry().intersects(form->Button1->geometry()));
    QTest::mouseClick(form->CBUproszczenie, Qt::LeftButton);
    QVERIFY(!view->UproszczenieWRuchu);
    QTest::mouseClick(form->CBUproszczenie, Qt::LeftButton);
    QVERIFY(view->UproszczenieWRuchu);
    QCOMPARE(view->Frames, 0); // no redraw for the switch itself
  }

  // Turning about the plot's own vertical axis: the box shows the camera's mode at
  // every opening, switches it with one frame, and lies inside the window.
  void turnAboutTheVerticalAxisBox() {
    QCOMPARE(form->CBObrot->text(), QString::fromUtf8("Obrót wokół osi pionowej"));
    QVERIFY(!form->CBObrot->isChecked());
    view->Camera.Turntable = true;
    Show();
    QVERIFY(form->CBObrot->isChecked());
    QCOMPARE(view->Frames, 0);
    QVERIFY(form->rect().contains(form->CBObrot->geometry()));
    QVERIFY(!form->CBObrot->geometry().intersects(form->CBUproszczenie->geometry()));
    QVERIFY(form->CBObrot->sizeHint().width() <= form->CBObrot->width()); // the whole text
    QTest::mouseClick(form->CBObrot, Qt::LeftButton);
    QVERIFY(!view->Camera.Turntable);
    QCOMPARE(view->Frames, 1);
    QTest::mouseClick(form->CBObrot, Qt::LeftButton);
    QVERIFY(view->Camera.Turntable);
    QCOMPARE(view->Frames, 2);
  }

  void sliderStartsAtTheTruncatedTarget() {
    QCOMPARE(TFormSettings::SliderPositionFor(7.9), 7);
    QCOMPARE(TFormSettings::SliderPositionFor(0.5), 1);
    QCOMPARE(TFormSettings::SliderPositionFor(80.0), 50);
    QCOMPARE(TFormSettings::SliderPositionFor(std::nan("")), 1);
    state->ScaleTarget = 7.9;
    TFormSettings other(*state, view.get(), nullptr);
    QCOMPARE(other.TBSkala->value(), 7);
    QCOMPARE(other.Label2->text(), QString("7"));
  }

  void sliderAt12ScalesHalfToTwelve() {
    Load("0.25\n-0.5\n0.125\n0\n");
    Show();
    form->TBSkala->setValue(12);
    QCOMPARE(state->ScaleTarget, 12.0);
    QCOMPARE(state->Scale.ScaleFactor, 24.0);
    QCOMPARE(state->Scale.ZMin, -12.0);
    QCOMPARE(state->Scale.ZMax, 6.0);
    QCOMPARE(form->Label2->text(), QString("12"));
    QCOMPARE(view->Frames, 1); // preview on: drawn at once
  }

  void keysMoveTheHandleTheWayItLooks() {
    Show();
    form->TBSkala->setFocus();
    QTest::keyClick(form->TBSkala, Qt::Key_Down); // towards 50, at the bottom
    QCOMPARE(form->TBSkala->value(), 7);
    QTest::keyClick(form->TBSkala, Qt::Key_Up);
    QTest::keyClick(form->TBSkala, Qt::Key_Up);
    QCOMPARE(form->TBSkala->value(), 5);
    QCOMPARE(state->ScaleTarget, 5.0);
    QCOMPARE(form->Label2->text(), QString("5"));
  }

  void allZeroDataKeepFactorZero() {
    Load("0\n0\n0\n0\n");
    Show();
    form->TBSkala->setValue(30);
    QCOMPARE(state->ScaleTarget, 30.0);
    QCOMPARE(state->Scale.ScaleFactor, 0.0);
    QCOMPARE(state->Scale.ZMin, 0.0);
    QCOMPARE(state->Scale.ZMax, 0.0);
  }

  void beforeAnyDataOnlyTargetAndLabelChange() {
    Show();
    form->TBSkala->setValue(20);
    QCOMPARE(state->ScaleTarget, 20.0);
    QCOMPARE(form->Label2->text(), QString("20"));
    QCOMPARE(state->Scale.ScaleFactor, 0.0);
  }

  void previewOffRendersOnlyOnClose() {
    Load("1\n2\n3\n4\n");
    Show();
    QTest::mouseClick(form->CBPodglad, Qt::LeftButton);
    QVERIFY(!form->CBPodglad->isChecked());
    form->TBSkala->setValue(10);
    form->TBSkala->setValue(12);
    QCOMPARE(form->Label2->text(), QString("12"));
    QCOMPARE(state->Scale.ScaleFactor, 3.0); // the scale follows at once
    QCOMPARE(view->Frames, 0);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QCOMPARE(view->Frames, 1);
  }

  // The outer size and place are the frame's, as Qt and as the X server see it, at
  // every opening; under a window manager the frame must first be there.
  void outerFrameAtEveryOpening() {
    const QRect outer(683, 119, 165, 395);
    for (int opening = 1; opening <= 3; ++opening) {
      Show();
      if (FrameExpected())
        QTRY_VERIFY(!form->windowHandle()->frameMargins().isNull());
      QTRY_COMPARE(form->frameGeometry(), outer);
      QTRY_COMPARE(MeasuredFrame(form->winId()), outer);
      form->close();
      QTRY_VERIFY(!form->isVisible());
    }
  }

  // The texts' size: shown in per cent, set in the state at once with one redraw.
  void textSizeBox() {
    QCOMPARE(form->LabelNapisy->text(), QString("Napisy:"));
    QCOMPARE(form->SENapisy->value(), 100);
    state->FontScale = 1.5;
    Show();
    QCOMPARE(form->SENapisy->value(), 150);
    QCOMPARE(view->Frames, 0);
    QVERIFY(form->rect().contains(form->SENapisy->geometry()));
    QVERIFY(!form->SENapisy->geometry().intersects(form->CBUproszczenie->geometry()));
    QVERIFY(!form->SENapisy->geometry().intersects(form->CBObrot->geometry()));
    form->SENapisy->setValue(200);
    QCOMPARE(state->FontScale, 2.0);
    QCOMPARE(view->Frames, 1);
    form->SENapisy->setValue(1000);
    QCOMPARE(state->FontScale, 4.0);
  }

  void closingThroughTheFrameRendersAndKeepsThePosition() {
    Show();
    form->TBSkala->setValue(9);
    const int frames = view->Frames;
    form->close();
    QVERIFY(!form->isVisible());
    QCOMPARE(view->Frames, frames + 1);
    Show();
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(683, 119));
    QCOMPARE(form->TBSkala->value(), 9);
    QCOMPARE(form->Label2->text(), QString("9"));
  }
};

QTEST_MAIN(SettingsWindowTest)
#include "settings_guitest.moc"
