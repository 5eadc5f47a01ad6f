// The texts over the plot in real frames: axes with their numbers and letters and
// the file's name (and the frame without them), the colour bar's labels under
// their ticks at three window shapes, and the value read-out under the pointer.
#include "AppTestFiles.h"
#include "CountingForm.h"
#include "app/PsiApplication.h"
#include "app/Unit1.h"
#include "glview/TextFontBlock.h"
#include "plot/ColorBar.h"
#include "plot/OverlayLayout.h"
#include "plot/PlotArrays.h"
#include "plot/PlotLattice.h"
#include "plot/PlotLights.h"
#include "plot/PlotRenderer.h"
#include "plot/SceneTransform.h"
#include "render/GlEngine.h"
#include "tests/support/GlRequirement.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <cmath>

using namespace psiview;

namespace {

const QString kFixture = QStringLiteral(PSIVIEW_TEST_DATA "/axes/bump.dat");

// The frame the plot and the colour bar alone make, drawn through the renderer
// without the main window: what the window drew before it had axes.
class PlotOnlyView : public TVistor {
public:
  explicit PlotOnlyView(Form1State &state) : state_(state) { SetNatezenieSwiatlaOtoczenia(0.5f); }
  ~PlotOnlyView() override {
    if (HasContext()) {
      makeCurrent();
      font_.Release();
    }
  }
  void DrawScene() override {
    render::GlEngine gl;
    ::DrawScene(gl, state_.View(), RenderPath::Arrays, arrays_);
  }
  void DrawOverlay() override {
    render::GlEngine gl;
    ::DrawOverlay(gl, state_.PaletteKind, state_.ShowPsi2, state_.Extremes,
                  font_.ForSize(this, OverlayTextSize(width(), height())), width(), height());
  }
  void SetupLights() override { SetupPlotLights(); }

private:
  Form1State &state_;
  PlotArrays arrays_;
  TextFontBlock font_;
};

bool IsWhite(QRgb p) {
  return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
}

// White pixels inside a box given in GL window pixels (y up).
int WhiteIn(const QImage &frame, const PixelRect &box) {
  int n = 0;
  for (int y = static_cast<int>(std::ceil(box.Y0)); y < static_cast<int>(box.Y1); ++y)
    for (int x = static_cast<int>(std::ceil(box.X0)); x < static_cast<int>(box.X1); ++x)
      if (x >= 0 && x < frame.width() && y >= 0 && y < frame.height() &&
          IsWhite(frame.pixel(x, frame.height() - 1 - y)))
        ++n;
  return n;
}

// Loaded, tilted and far enough away to show the whole box.
void Prepare(TForm1 &form, int width, int height) {
  form.setAttribute(Qt::WA_DontShowOnScreen);
  form.setFixedSize(width, height);
  form.show();
  form.LoadDataFile(kFixture);
  form.SetPlotKind(PlotKinds::Surface);
  form.PaletteCommand(PaletteKinds::N5);
  form.Camera.CameraR = 30;
  form.Camera.CameraTheta = -50;
  form.Camera.CameraPhi = 20;
}

} // namespace

class AnnotationsTest : public QObject {
  Q_OBJECT
private slots:
  void axesMenuItemCheckedAtStart();
  void axesOffFrameIsThePlotAlone();
  void axisTextsAreDrawnInsideAndApart();
  void colourBarLabelsCentredUnderTicks_data();
  void colourBarLabelsCentredUnderTicks();
  void readoutShowsTheValueUnderThePointer();
};

void AnnotationsTest::axesMenuItemCheckedAtStart() {
  TForm1 form;
  QVERIFY(form.Osie1 != nullptr);
  QCOMPARE(form.Osie1->text(), QString("Osie"));
  QVERIFY(form.Osie1->isCheckable());
  QVERIFY(form.Osie1->isChecked());
  QVERIFY(form.ShowAxes());
  form.Osie1->trigger();
  QVERIFY(!form.Osie1->isChecked());
  QVERIFY(!form.ShowAxes());
  form.Osie1->trigger();
  QVERIFY(form.ShowAxes());
}

void AnnotationsTest::axesOffFrameIsThePlotAlone() {
  TForm1 form;
  Prepare(form, 673, 470);
  if (!form.HasContext())
    PSIVIEW_QTEST_NO_GL("the main window has no context");
  PlotOnlyView plain(form.State);
  plain.setAttribute(Qt::WA_DontShowOnScreen);
  plain.setFixedSize(673, 470);
  plain.show();
  plain.Camera = form.Camera;

  const QImage withAxes = form.GrabFrame();
  form.Osie1->trigger();
  const QImage without = form.GrabFrame();
  const QImage reference = plain.GrabFrame();
  QVERIFY(!reference.isNull());
  QVERIFY(LitPixels(reference) > 1000);
  QVERIFY(without == reference); // pixel for pixel
  QVERIFY(withAxes != reference);
  QVERIFY(form.ScreenTexts().empty());
}

void AnnotationsTest::axisTextsAreDrawnInsideAndApart() {
  TForm1 form;
  Prepare(form, 673, 470);
  if (!form.HasContext())
    PSIVIEW_QTEST_NO_GL("the main window has no context");
  const QImage frame = form.GrabFrame();
  const std::vector<PlacedText> &texts = form.ScreenTexts();
  QStringList shown;
  for (const PlacedText &t : texts)
    shown << QString::fromStdString(t.Text);
  QVERIFY2(shown.contains("bump.dat: Psi"), qPrintable(shown.join(" | ")));
  for (const char *letter : {"x", "y", "Psi"})
    QVERIFY2(shown.contains(letter), qPrintable(shown.join(" | ")));
  // The grid runs from -2 to 2: round ticks of step 1 on x and y.
  for (const char *tick : {"-1", "0", "1"})
    QVERIFY2(shown.contains(tick), qPrintable(shown.join(" | ")));
  const PixelRect bar =
      ColorBarArea(false, form.State.Extremes, form.OverlayTextFont(), form.width(), form.height());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    QVERIFY(texts[i].Box.Inside(form.width(), form.height()));
    QVERIFY2(!texts[i].Box.Overlaps(bar), texts[i].Text.c_str());
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      QVERIFY2(!texts[i].Box.Overlaps(texts[j].Box),
               (texts[i].Text + " / " + texts[j].Text).c_str());
    QVERIFY2(WhiteIn(frame, texts[i].Box) > 3, texts[i].Text.c_str()); // its glyphs are there
  }
}

void AnnotationsTest::colourBarLabelsCentredUnderTicks_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::newRow("673 x 470") << 673 << 470;
  QTest::newRow("1920 x 1061") << 1920 << 1061;
  QTest::newRow("400 x 900") << 400 << 900;
}

void AnnotationsTest::colourBarLabelsCentredUnderTicks() {
  QFETCH(int, width);
  QFETCH(int, height);
  TForm1 form;
  Prepare(form, width, height);
  if (!form.HasContext())
    PSIVIEW_QTEST_NO_GL("the main window has no context");
  const QImage frame = form.GrabFrame();
  const TextFont &font = form.OverlayTextFont();
  QCOMPARE(font.PixelSize, OverlayTextSize(width, height));
  if (width == 673 && height == 470)
    QCOMPARE(font.PixelSize, 14); // the window the bar was drawn for keeps its text
  const auto labels = ColorBarLabelPlaces(false, form.State.Extremes, font, width, height);
  const auto ticks = ColorBarTickPixelX(width);
  const int tickRow = static_cast<int>(ColorBarTickEndPixelY(width, height)) + 1;
  for (int i = 0; i < 3; ++i) {
    // The tick is drawn where the layout puts it.
    bool tickSeen = false;
    for (int dx = -1; dx <= 1; ++dx)
      tickSeen |= IsWhite(frame.pixel(static_cast<int>(ticks[i]) + dx, height - 1 - tickRow));
    QVERIFY2(tickSeen, qPrintable(QString("tick %1").arg(i)));
    // The label's ink, found in the frame, is centred under it.
    int inkLeft = width, inkRight = -1;
    const PixelRect &box = labels[i].Box;
    for (int y = static_cast<int>(std::ceil(box.Y0)); y < static_cast<int>(box.Y1); ++y)
      for (int x = static_cast<int>(std::ceil(box.X0)); x < static_cast<int>(box.X1); ++x)
        if (IsWhite(frame.pixel(x, height - 1 - y))) {
          inkLeft = std::min(inkLeft, x);
          inkRight = std::max(inkRight, x);
        }
    QVERIFY2(inkRight > inkLeft, qPrintable(QString("label %1 drawn").arg(i)));
    const double centre = (inkLeft + inkRight + 1) * 0.5;
    const double roomRight = width - ticks[i];
    if (roomRight >= (box.X1 - box.X0) / 2) {
      QVERIFY2(
          std::fabs(centre - ticks[i]) <= 2.5,
          qPrintable(QString("label %1: ink centre %2, tick %3").arg(i).arg(centre).arg(ticks[i])));
    } else {
      QVERIFY(box.X1 <= width); // too wide for the room: pushed inside
      QVERIFY(std::fabs(centre - ticks[i]) <= (box.X1 - box.X0) / 2 - roomRight + 2.5);
    }
    QVERIFY(box.Y1 <= ColorBarTickEndPixelY(width, height) + 0.5);
    QVERIFY(box.Y0 >= 0);
    if (i > 0)
      QVERIFY(!labels[i - 1].Box.Overlaps(box));
  }
}

void AnnotationsTest::readoutShowsTheValueUnderThePointer() {
  CountingForm form;
  Prepare(form, 673, 470);
  if (!form.HasContext())
    PSIVIEW_QTEST_NO_GL("the main window has no context");
  form.GrabFrame();
  QVERIFY(form.LastSceneTransform().Valid);
  // Grid point (7, 3) holds 0.75 in the fixture: x = 0.8, y = -0.8.
  const PlotView view = form.State.View();
  const PlotCoordinates at(view);
  const WindowPoint p = ProjectToWindow(form.LastSceneTransform(), at.X(7), at.Y(3),
                                        at.SurfaceHeight(form.State.Cells[7][3].Value));
  QVERIFY(p.Visible);
  const QPoint pointer(static_cast<int>(p.X), form.height() - 1 - static_cast<int>(p.Y));
  const int before = form.Frames;
  // A motion with no button held, as the window system delivers it.
  QMouseEvent move(QEvent::MouseMove, QPointF(pointer), form.mapToGlobal(QPointF(pointer)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &move);
  QCOMPARE(form.ReadoutText(), std::string("x=0.8  y=-0.8  Psi=0.75"));
  QCOMPARE(form.Frames, before + 1); // one frame for the new text
  // The read-out is drawn in the lower left.
  const QImage frame = form.GrabFrame();
  bool drawn = false;
  for (const PlacedText &t : form.ScreenTexts())
    if (t.Text == form.ReadoutText()) {
      drawn = true;
      QVERIFY(t.Box.X0 < form.width() / 4.0 && t.Box.Y0 < form.height() / 4.0);
      QVERIFY(WhiteIn(frame, t.Box) > 20);
    }
  QVERIFY(drawn);
  // A move that keeps the same point draws nothing more.
  const int steady = form.Frames;
  form.PointerAt(pointer.x() + 1, pointer.y());
  QCOMPARE(form.ReadoutText(), std::string("x=0.8  y=-0.8  Psi=0.75"));
  QCOMPARE(form.Frames, steady);
  // Over the empty top right corner nothing is near: the text goes, in one frame.
  form.PointerAt(form.width() - 3, 40);
  QCOMPARE(form.ReadoutText(), std::string());
  QCOMPARE(form.Frames, steady + 1);
  // |Psi|^2 reads the square.
  form.Psi21->trigger();
  form.GrabFrame();
  const WindowPoint q = ProjectToWindow(form.LastSceneTransform(), at.X(7), at.Y(3),
                                        0.75 * 0.75 * form.State.View().ScaleFactor);
  form.PointerAt(static_cast<int>(q.X), form.height() - 1 - static_cast<int>(q.Y));
  QCOMPARE(form.ReadoutText(), std::string("x=0.8  y=-0.8  |Psi|^2=0.5625"));
}

int main(int argc, char **argv) {
  PsiApplication app(argc, argv);
  AnnotationsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "Annotations_guitest.moc"
