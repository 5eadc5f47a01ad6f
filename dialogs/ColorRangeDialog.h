#pragma once
// The modal colour-range window ("Zakres kolorów"): "Automatycznie" for the data's
// range, or a fixed range in two boxes, and whether values outside it get their own
// colour. OK applies it to the state (recolouring the cells) and redraws the view;
// Cancel (or Esc) applies nothing. A range that cannot be used keeps the window open
// with the error box saying why.
#include "plot/Form1State.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace psiview {

class TVistor;
class Prompts;

class TColorRangeDlg : public QDialog {
  Q_OBJECT
public:
  // Tells a wrong range through `prompts`; without them, in the error box.
  TColorRangeDlg(Form1State &state, TVistor *view, QWidget *owner, Prompts *prompts = nullptr);
  ~TColorRangeDlg() override;

  QGroupBox *GroupBox1 = nullptr;
  QCheckBox *CBAutomatycznie = nullptr;
  QLabel *LabelOd = nullptr;
  QLabel *LabelDo = nullptr;
  QLineEdit *EditOd = nullptr;
  QLineEdit *EditDo = nullptr;
  QCheckBox *CBPozaZakresem = nullptr; // values outside in their own colour
  QPushButton *OKBtn = nullptr;
  QPushButton *CancelBtn = nullptr;

  void FormShow();   // the boxes from the state
  void OKBtnClick(); // throws PsiError for a range that cannot be used

protected:
  void showEvent(QShowEvent *event) override;

private:
  void ShowAutomatic(bool automatic);

  Form1State &State;
  TVistor *View;
  std::unique_ptr<Prompts> ownPrompts_;
  Prompts *prompts_ = nullptr;
};

} // namespace psiview
