#pragma once
// The modeless settings window: a vertical slider sets the plot height
// (ScaleTarget, whole numbers 1 to 50), with an optional live preview. Closing it
// renders the main window once so the plot shows the final scale. A box below sets
// the size of the texts over the plot, redrawing at once.
#include "dialogs/FramePlacement.h"
#include "plot/Form1State.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace psiview {

class TVistor;

class TFormSettings : public QWidget {
  Q_OBJECT
public:
  TFormSettings(Form1State &state, TVistor *view, QWidget *owner);

  QGroupBox *GroupBox1 = nullptr;
  QLabel *Label1 = nullptr;
  QLabel *Label2 = nullptr;
  QSlider *TBSkala = nullptr;
  QCheckBox *CBPodglad = nullptr;
  QCheckBox *CBUproszczenie = nullptr; // a thinned plot while the view moves
  QCheckBox *CBObrot = nullptr;        // the camera turns about the plot's own z axis
  QPushButton *Button1 = nullptr;
  QLabel *LabelNapisy = nullptr;
  QSpinBox *SENapisy = nullptr; // the texts' size in per cent (Form1State::FontScale)

  void FormCreate();
  void TBSkalaChange(int position);
  void FormClose();
  void Button1Click();

  // The slider position for a scale target: truncated toward zero, within 1..50.
  static int SliderPositionFor(double scaleTarget);

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void FitOuterSize(QMargins frame);

  Form1State &State;
  TVistor *View;
  FramePlacement Frame{*this, [this](QMargins frame) { FitOuterSize(frame); }};
};

} // namespace psiview
