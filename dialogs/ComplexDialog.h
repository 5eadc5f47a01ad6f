#pragma once
// The modal "Psi zespolone" window: a check box reading two columns of the data file
// as the real and imaginary part of one complex Psi, and the two columns, each
// listed by number and header name. OK puts the choice into the state; Cancel (or
// Esc) changes nothing. Whether the data must then be read again the window's owner
// learns from NeedsReload.
#include "plot/Form1State.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace psiview {

class TComplexDlg : public QDialog {
  Q_OBJECT
public:
  TComplexDlg(Form1State &state, QWidget *owner);

  QGroupBox *GroupBox1 = nullptr;
  QCheckBox *CBZespolone = nullptr;
  QLabel *LabelRe = nullptr;
  QLabel *LabelIm = nullptr;
  QComboBox *CBRe = nullptr; // the real part's column (the range dialog's column box)
  QComboBox *CBIm = nullptr;
  QPushButton *OKBtn = nullptr;
  QPushButton *CancelBtn = nullptr;

  void FormShow();   // the boxes from the state
  void OKBtnClick(); // the choice into the state
  // After OK: the data shown were read with other columns and must be read again.
  bool NeedsReload() const { return needsReload_; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  void ShowOn(bool on);

  Form1State &State;
  bool needsReload_ = false;
};

} // namespace psiview
