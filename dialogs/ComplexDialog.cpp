/*
 * Lets the user choose two data columns as one complex value. FormShow takes the choice from the
 * state through ComplexChoiceOf, and OKBtnClick returns it through ApplyComplexChoice, whose
 * answer is kept for NeedsReload. The dialog reads no data itself: its owner must ask NeedsReload
 * after the window closes. The state is held by reference and must outlive the dialog.
 */
#include "dialogs/ComplexDialog.h"

#include "dialogs/ComplexDialogModel.h"
#include "dialogs/ErrorBox.h"
#include "dialogs/LayoutFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace psiview {

TComplexDlg::TComplexDlg(Form1State &state, QWidget *owner) : QDialog(owner), State(state) {
  setObjectName("ComplexDlg");
  setWindowTitle(QString::fromUtf8("Psi zespolone"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(274, 168);
  UseLayoutFont(*this);

  GroupBox1 = new QGroupBox(QString::fromUtf8("Dwie kolumny jako jedna wartość"), this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(8, 8, 258, 120);
  CBZespolone = new QCheckBox(QString::fromUtf8("Psi zespolone"), GroupBox1);
  CBZespolone->setObjectName("CBZespolone");
  CBZespolone->setGeometry(12, 22, 230, 17);
  LabelRe = new QLabel(QString::fromUtf8("Część rzeczywista:"), GroupBox1);
  LabelRe->setObjectName("LabelRe");
  LabelRe->setGeometry(12, 53, 110, 16);
  CBRe = new QComboBox(GroupBox1);
  CBRe->setObjectName("CBRe");
  CBRe->setGeometry(126, 50, 120, 22);
  LabelIm = new QLabel(QString::fromUtf8("Część urojona:"), GroupBox1);
  LabelIm->setObjectName("LabelIm");
  LabelIm->setGeometry(12, 87, 110, 16);
  CBIm = new QComboBox(GroupBox1);
  CBIm->setObjectName("CBIm");
  CBIm->setGeometry(126, 84, 120, 22);

  OKBtn = new QPushButton("OK", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setGeometry(110, 136, 75, 25);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("Anuluj", this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setGeometry(191, 136, 75, 25);

  connect(CBZespolone, &QCheckBox::toggled, this, [this](bool on) { ShowOn(on); });
  // With no prompts passed, an error goes to the application's message box.
  connect(OKBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the boxes before the base class handles the event. An error while filling them is shown
// and the opening goes on.
void TComplexDlg::showEvent(QShowEvent *event) {
  if (!event->spontaneous()) // a restore from the window system is no new opening
    RunGuarded([this] { FormShow(); });
  QDialog::showEvent(event);
}

void TComplexDlg::FormShow() {
  // Cleared at an opening, so that a Cancel does not repeat the answer of an earlier OK.
  needsReload_ = false;
  const ComplexChoice choice = ComplexChoiceOf(State);
  for (QComboBox *box : {CBRe, CBIm}) {
    // The dialog may be opened again with another header, so old entries must go before new ones
    // are added.
    box->clear();
    for (const std::string &entry : ColumnEntries(State.Header))
      box->addItem(QString::fromStdString(entry));
  }
  // Columns count from 1 and box entries from 0: column 4 is entry 3. With no columns the boxes
  // are empty and Qt keeps the index at -1.
  CBRe->setCurrentIndex(choice.Re - 1);
  CBIm->setCurrentIndex(choice.Im - 1);
  CBZespolone->setChecked(choice.On);
  // Needed when the check mark did not change and toggled was not emitted; it must follow the
  // filling, because ShowOn looks at the entry count.
  ShowOn(choice.On);
  OKBtn->setFocus(Qt::OtherFocusReason);
}

void TComplexDlg::ShowOn(bool on) {
  // Both boxes get the same entries, so the count of one speaks for the two.
  const bool columns = on && CBRe->count() > 0;
  for (QWidget *w : std::initializer_list<QWidget *>{LabelRe, LabelIm, CBRe, CBIm})
    w->setEnabled(columns);
}

void TComplexDlg::OKBtnClick() {
  ComplexChoice choice;
  // Without columns the indices below give 0, which is no column; On is then false and
  // ApplyComplexChoice does not store them.
  choice.On = CBZespolone->isChecked() && CBRe->count() > 0;
  choice.Re = CBRe->currentIndex() + 1;
  choice.Im = CBIm->currentIndex() + 1;
  needsReload_ = ApplyComplexChoice(State, choice);
  accept();
}

} // namespace psiview
