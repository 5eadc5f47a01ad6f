#pragma once
// The modal colour-range window ("Zakres kolorów"): "Automatycznie" for the data's
// range, or a fixed range in two boxes, and whether values outside it get their own
// colour. OK applies it to the state (recolouring the cells) and redraws the view;
// Cancel (or Esc) applies nothing. A range that cannot be used keeps the window open
// with the error box saying why.
#include "plot/Form1State.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace psiview {

class TVistor;

class TColorRangeDlg : public QDialog {
  Q_OBJECT
public:
  TColorRangeDlg(Form1State &state, TVistor *view, QWidget *owner);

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
};

} // namespace psiview
