/*
 * Carries the colour range from the state into the window's boxes and back. FormShow fills the
 * boxes at an opening through ColorRangeBoxesFor; OKBtnClick reads them through
 * ReadColorRangeBoxes, stores the setting, recolours the cells and redraws. Both run under
 * RunGuarded, so an error is told through the prompts and does not reach Qt's event loop. The
 * dialog holds the state by reference, and the state must outlive it.
 */
#include "dialogs/ColorRangeDialog.h"

#include "dialogs/ColorRangeModel.h"
#include "dialogs/ErrorBox.h"
#include "dialogs/LayoutFont.h"
#include "glview/LocaleNumbers.h"
#include "glview/QtPrompts.h"
#include "glview/Vistor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace psiview {

// The child widgets belong to their Qt parents and go with the dialog. Prompts from the caller are
// only borrowed; ownPrompts_ is filled just when none are given.
TColorRangeDlg::TColorRangeDlg(Form1State &state, TVistor *view, QWidget *owner, Prompts *prompts)
    : QDialog(owner), State(state), View(view), prompts_(prompts) {
  if (prompts_ == nullptr) {
    ownPrompts_ = std::make_unique<QtPrompts>(this);
    prompts_ = ownPrompts_.get();
  }
  setObjectName("ColorRangeDlg");
  setWindowTitle(QString::fromUtf8("Zakres kolorów"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(274, 168);
  UseLayoutFont(*this);

  GroupBox1 = new QGroupBox(QString::fromUtf8("Zakres kolorów i paska barw"), this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(8, 8, 258, 120);
  CBAutomatycznie = new QCheckBox("Automatycznie", GroupBox1);
  CBAutomatycznie->setObjectName("CBAutomatycznie");
  CBAutomatycznie->setGeometry(12, 22, 230, 17);
  LabelOd = new QLabel("Od:", GroupBox1);
  LabelOd->setObjectName("LabelOd");
  LabelOd->setGeometry(12, 50, 28, 16);
  EditOd = new QLineEdit(GroupBox1);
  EditOd->setObjectName("EditOd");
  EditOd->setGeometry(40, 47, 80, 21);
  LabelDo = new QLabel("Do:", GroupBox1);
  LabelDo->setObjectName("LabelDo");
  LabelDo->setGeometry(134, 50, 28, 16);
  EditDo = new QLineEdit(GroupBox1);
  EditDo->setObjectName("EditDo");
  EditDo->setGeometry(162, 47, 80, 21);
  CBPozaZakresem =
      new QCheckBox(QString::fromUtf8("Wartości spoza zakresu w osobnym kolorze"), GroupBox1);
  CBPozaZakresem->setObjectName("CBPozaZakresem");
  CBPozaZakresem->setGeometry(12, 84, 240, 17);

  OKBtn = new QPushButton("OK", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setGeometry(110, 136, 75, 25);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("Anuluj", this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setGeometry(191, 136, 75, 25);

  connect(CBAutomatycznie, &QCheckBox::toggled, this, [this](bool on) { ShowAutomatic(on); });
  // OKBtnClick throws before it reaches accept() when a range is refused, so the window stays open
  // with the typed text in place.
  connect(OKBtn, &QPushButton::clicked, this,
          [this] { RunGuarded(*prompts_, [this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TColorRangeDlg::showEvent(QShowEvent *event) {
  // A show coming from the window system (a restore) is no new opening.
  if (!event->spontaneous())
    RunGuarded(*prompts_, [this] { FormShow(); });
  QDialog::showEvent(event);
}

// Defined where Prompts is a complete type, as the unique_ptr to it requires.
TColorRangeDlg::~TColorRangeDlg() = default;

// Reads the state afresh, so text typed before a Cancel does not come back at the next opening.
void TColorRangeDlg::FormShow() {
  const ColorRangeBoxes boxes =
      ColorRangeBoxesFor(State.ColorRange, State.Colors, LocaleDecimalSeparator());
  EditOd->setText(QString::fromStdString(boxes.Lo));
  EditDo->setText(QString::fromStdString(boxes.Hi));
  CBPozaZakresem->setChecked(boxes.MarkOutside);
  CBAutomatycznie->setChecked(boxes.Automatic);
  // setChecked emits toggled only when the check mark changes; this call sets the enabling also
  // when it stays as it was.
  ShowAutomatic(boxes.Automatic);
  OKBtn->setFocus(Qt::OtherFocusReason);
}

// Disabled boxes keep their text, so clearing "Automatycznie" brings the same numbers back for
// editing.
void TColorRangeDlg::ShowAutomatic(bool automatic) {
  // The list's type is spelled out because the widgets have different pointer types, from which
  // none could be deduced.
  for (QWidget *w :
       std::initializer_list<QWidget *>{LabelOd, LabelDo, EditOd, EditDo, CBPozaZakresem})
    w->setEnabled(!automatic);
}

void TColorRangeDlg::OKBtnClick() {
  ColorRangeBoxes boxes;
  boxes.Automatic = CBAutomatycznie->isChecked();
  boxes.Lo = EditOd->text().toStdString();
  boxes.Hi = EditDo->text().toStdString();
  boxes.MarkOutside = CBPozaZakresem->isChecked();
  // Both the reading and the range check are done before State is touched, so a refused range
  // leaves the old setting whole.
  const ColorRangeSetting setting =
      ReadColorRangeBoxes(boxes, State.ColorRange, LocaleDecimalSeparator());
  State.ColorRange = setting;
  // Comes after the assignment, since the cells are to be coloured by the new range.
  State.ColorCells();
  accept();
  // The view is optional; without one the state still takes the new range.
  if (View != nullptr)
    View->RenderFrame();
}

} // namespace psiview
