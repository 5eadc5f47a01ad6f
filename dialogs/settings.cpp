#include "dialogs/settings.h"

#include "dialogs/ErrorBox.h"
#include "dialogs/LayoutFont.h"
#include "glview/Vistor.h"
#include "plot/OverlayLayout.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <cmath>

namespace psiview {

namespace {

constexpr int kMinScale = 1;
constexpr int kMaxScale = 50;
// Taller and wider than the first form by the turning box and its text, and taller
// again by the texts' size below it.
const QSize kOuterSize(165, 395);

} // namespace

TFormSettings::TFormSettings(Form1State &state, TVistor *view, QWidget *owner)
    : QWidget(owner, Qt::Window), State(state), View(view) {
  setObjectName("FormSettings");
  setWindowTitle("Settings");
  resize(kOuterSize);
  move(683, 119);
  UseLayoutFont(*this);

  GroupBox1 = new QGroupBox("Skala", this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(8, 8, 129, 217);
  Label1 = new QLabel("Skaluj wykres do:", GroupBox1);
  Label1->setObjectName("Label1");
  Label1->move(16, 24);
  Label1->adjustSize();
  Label2 = new QLabel(GroupBox1);
  Label2->setObjectName("Label2");
  Label2->move(104, 24);
  QFont bold = Label2->font();
  bold.setBold(true);
  Label2->setFont(bold);

  TBSkala = new QSlider(Qt::Vertical, GroupBox1);
  TBSkala->setObjectName("TBSkala");
  TBSkala->setGeometry(56, 48, 33, 150);
  TBSkala->setRange(kMinScale, kMaxScale);
  TBSkala->setTickPosition(QSlider::TicksRight);
  TBSkala->setTickInterval(1);
  // Position 1 at the top; the keys move the handle the way it looks.
  TBSkala->setInvertedAppearance(true);
  TBSkala->setInvertedControls(true);

  CBPodglad = new QCheckBox(QString::fromUtf8("Podgląd"), this);
  CBPodglad->setObjectName("CBPodglad");
  CBPodglad->setGeometry(8, 240, 73, 17);
  CBPodglad->setChecked(true);

  CBUproszczenie = new QCheckBox(QString::fromUtf8("Uprość w ruchu"), this);
  CBUproszczenie->setObjectName("CBUproszczenie");
  // Below OK, and high enough to stay inside the client area that the outer size
  // leaves under a window manager's title bar (up to 30 pixels).
  CBUproszczenie->setGeometry(8, 299, 129, 16);
  CBUproszczenie->setChecked(View == nullptr || View->UproszczenieWRuchu);

  CBObrot = new QCheckBox(QString::fromUtf8("Obrót wokół osi pionowej"), this);
  CBObrot->setObjectName("CBObrot");
  CBObrot->setGeometry(8, 319, 152, 16);
  CBObrot->setChecked(View != nullptr && View->Camera.Turntable);

  Button1 = new QPushButton("OK", this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(64, 272, 75, 25);

  LabelNapisy = new QLabel("Napisy:", this);
  LabelNapisy->setObjectName("LabelNapisy");
  LabelNapisy->setGeometry(8, 344, 50, 16);
  SENapisy = new QSpinBox(this);
  SENapisy->setObjectName("SENapisy");
  SENapisy->setGeometry(60, 341, 77, 22);
  SENapisy->setRange(static_cast<int>(kFontScaleMin * 100), static_cast<int>(kFontScaleMax * 100));
  SENapisy->setSingleStep(10);
  SENapisy->setSuffix(" %");
  SENapisy->setValue(static_cast<int>(std::lround(State.FontScale * 100)));

  FormCreate();
  // Connected after the first position is set: creating the window changes nothing.
  connect(TBSkala, &QSlider::valueChanged, this,
          [this](int position) { RunGuarded([&] { TBSkalaChange(position); }); });
  connect(CBUproszczenie, &QCheckBox::toggled, this, [this](bool on) {
    if (View != nullptr)
      View->UproszczenieWRuchu = on;
  });
  connect(CBObrot, &QCheckBox::toggled, this, [this](bool on) {
    if (View == nullptr || View->Camera.Turntable == on)
      return;
    View->Camera.Turntable = on;
    View->RenderFrame(); // the same angles now turn the plot the other way
  });
  connect(SENapisy, &QSpinBox::valueChanged, this, [this](int percent) {
    State.FontScale = percent / 100.0;
    if (View != nullptr)
      View->RenderFrame();
  });
  connect(Button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(); }); });
}

int TFormSettings::SliderPositionFor(double scaleTarget) {
  if (std::isnan(scaleTarget))
    return kMinScale;
  const double position = std::trunc(scaleTarget);
  if (position < kMinScale)
    return kMinScale;
  if (position > kMaxScale)
    return kMaxScale;
  return static_cast<int>(position);
}

void TFormSettings::FormCreate() {
  TBSkala->setValue(SliderPositionFor(State.ScaleTarget));
  Label2->setText(QString::number(TBSkala->value()));
  Label2->adjustSize();
}

void TFormSettings::TBSkalaChange(int position) {
  State.ScaleTarget = position;
  State.UpdateScale();
  Label2->setText(QString::number(position));
  Label2->adjustSize();
  if (CBPodglad->isChecked() && View != nullptr)
    View->RenderFrame();
}

void TFormSettings::FormClose() {
  if (View != nullptr)
    View->RenderFrame();
}

void TFormSettings::Button1Click() {
  close();
}

void TFormSettings::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // A show coming from the window system (a restore) is no new opening.
  if (!event->spontaneous()) {
    Frame.Opened();
    // The command line or a fit may have switched the turning since.
    if (View != nullptr)
      CBObrot->setChecked(View->Camera.Turntable);
    // The size set meanwhile (the command line) shown; showing it redraws nothing.
    const QSignalBlocker quiet(SENapisy);
    SENapisy->setValue(static_cast<int>(std::lround(State.FontScale * 100)));
  }
}

void TFormSettings::FitOuterSize(QMargins frame) {
  // The outer size includes the window manager's frame.
  resize(kOuterSize.shrunkBy(frame));
}

void TFormSettings::closeEvent(QCloseEvent *event) {
  // Closed by OK or through the frame: the plot shows the final scale either way.
  RunGuarded([this] { FormClose(); });
  event->accept();
}

} // namespace psiview
