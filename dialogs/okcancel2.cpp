/*
 * Runs the dialog that edits the grid, display range, step and column kept in the main form's
 * state. Each opening locks and refills the grid boxes if a grid exists, and unlocks them if not.
 * A column change goes into the state at once, while the edit boxes wait for OK, which turns their
 * texts into a checked plan and then applies it. A changed matrix setting takes a shorter way: the
 * dialog closes and a callback takes over. The enabled state of the grid boxes is itself the
 * record that the grid is being edited.
 */
#include "dialogs/okcancel2.h"

#include "dialogs/ErrorBox.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/LayoutFont.h"
#include "dialogs/LoadMessageBox.h"
#include "dialogs/RangeDialogModel.h"
#include "glview/LocaleNumbers.h"
#include "glview/QtPrompts.h"
#include "grid/ColumnNames.h"
#include "grid/GridSources.h"
#include "grid/ValueLoader.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>

namespace psiview {

namespace {

const char *const kGridWarning = "Nieprawidłowe parametry sieci mogą spowodować niepoprawne "
                                 "działanie programu. Czy pomimo tego edytować parametry sieci ?";

QString CountText(std::int32_t count) {
  return QString::number(count);
}

std::string BoxText(const QLineEdit *edit) {
  return edit->text().toStdString();
}

// Every handler runs guarded, so an exception shows the error box instead of
// escaping into the event loop.
template <typename Handler> auto Guarded(TOKRightDlg *dialog, Handler handler) {
  // The lambda holds a plain pointer to the dialog. The connections made with it name the dialog
  // as their context, so Qt drops them when the dialog is destroyed.
  return [dialog, handler] { RunGuarded(dialog->Asks(), [&] { (dialog->*handler)(); }); };
}

} // namespace

// With null prompts the dialog makes and owns its own. Prompts passed in are not owned and must
// live as long as the dialog, whose handlers use them.
TOKRightDlg::TOKRightDlg(Form1State &state, QWidget *owner, Prompts *prompts)
    : QDialog(owner), State(state), prompts_(prompts) {
  if (prompts_ == nullptr) {
    ownPrompts_ = std::make_unique<QtPrompts>(this, QStringLiteral("UWAGA !!!"));
    prompts_ = ownPrompts_.get();
  }
  setObjectName("OKRightDlg");
  setWindowTitle("Dialog");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(374, 392);
  UseLayoutFont(*this);
  BuildGridGroup();
  BuildRangeGroup();
  BuildButtons();
  SetTabOrder();

  // BOpenClick gets its file name through this function, so replacing it supplies a path without
  // showing the file dialog.
  ChooseGridFile = [this] { return RunODGrid(); };

  // The range boxes take the main form's range once; afterwards they keep what the
  // user typed. The grid boxes start empty.
  ShowRange(State.Range.XFrom, State.Range.XTo, State.Range.YFrom, State.Range.YTo, State.Step);
  ShowColumnChoice();

  // The model is the one source of truth for the column; the spin edit follows it.
  // The guard keeps a late call from reaching a destroyed dialog.
  QPointer<TOKRightDlg> self(this);
  State.Column.OnValueChanged = [self](int) {
    if (self)
      self->ShowColumnChoice();
  };
}

// The numbers are written in the locale's form; OKBtnClick hands the locale's decimal separator to
// the code that reads them back.
void TOKRightDlg::ShowRange(double xFrom, double xTo, double yFrom, double yTo, std::int32_t step) {
  Edit1->setText(LocaleFloatToStr(xFrom));
  Edit2->setText(LocaleFloatToStr(xTo));
  Edit3->setText(LocaleFloatToStr(yFrom));
  Edit4->setText(LocaleFloatToStr(yTo));
  Edit11->setText(CountText(step));
}

QLineEdit *TOKRightDlg::AddEdit(QWidget *parent, const char *name, int left, int top, int width) {
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(left, top, width, 21);
  return edit;
}

// Object names follow the order of creation, so a label added in the middle renames all those made
// after it.
QLabel *TOKRightDlg::AddLabel(QWidget *parent, const char *text, int left, int top) {
  auto *label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString("Label%1").arg(++labelCount_));
  label->move(left, top);
  label->adjustSize();
  return label;
}

void TOKRightDlg::BuildGridGroup() {
  GroupBox2 = new QGroupBox(QString::fromUtf8("Parametry sieci"), this);
  GroupBox2->setObjectName("GroupBox2");
  GroupBox2->setGeometry(8, 8, 361, 177);
  AddLabel(GroupBox2, "Zakres sieci na osi OX:", 16, 26);
  AddLabel(GroupBox2, "min:", 40, 51);
  Edit5 = AddEdit(GroupBox2, "Edit5", 72, 48, 73);
  AddLabel(GroupBox2, "max:", 152, 51);
  Edit6 = AddEdit(GroupBox2, "Edit6", 184, 48, 65);
  AddLabel(GroupBox2, "nx:", 256, 51);
  Edit7 = AddEdit(GroupBox2, "Edit7", 280, 48, 65);
  AddLabel(GroupBox2, "Zakres sieci na osi OY:", 16, 82);
  AddLabel(GroupBox2, "min:", 40, 107);
  Edit8 = AddEdit(GroupBox2, "Edit8", 72, 104, 73);
  AddLabel(GroupBox2, "max:", 152, 107);
  Edit9 = AddEdit(GroupBox2, "Edit9", 184, 104, 65);
  AddLabel(GroupBox2, "ny:", 256, 107);
  Edit10 = AddEdit(GroupBox2, "Edit10", 280, 104, 65);

  // The ninth label made, it uses up a number of labelCount_ before it is renamed, and the range
  // group's labels count on from there. ShowLatticeNote gives it a text and a size when it is
  // needed.
  LatticeNote = AddLabel(GroupBox2, "", 16, 149);
  LatticeNote->setObjectName("LatticeNote");
  LatticeNote->hide();

  BEdytuj = new QPushButton("Edytuj", GroupBox2);
  BEdytuj->setObjectName("BEdytuj");
  BEdytuj->setGeometry(192, 144, 75, 25);
  BOpen = new QPushButton("Z pliku", GroupBox2);
  BOpen->setObjectName("BOpen");
  BOpen->setGeometry(272, 144, 75, 25);
  connect(BEdytuj, &QPushButton::clicked, this, Guarded(this, &TOKRightDlg::BEdytujClick));
  connect(BOpen, &QPushButton::clicked, this, Guarded(this, &TOKRightDlg::BOpenClick));
}

void TOKRightDlg::BuildRangeGroup() {
  GroupBox1 = new QGroupBox(QString::fromUtf8("Zakres wyświetlania"), this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(8, 192, 281, 193);
  AddLabel(GroupBox1, "Zakres dla osi OX:", 16, 20);
  AddLabel(GroupBox1, "min:", 56, 43);
  Edit1 = AddEdit(GroupBox1, "Edit1", 88, 40, 73);
  AddLabel(GroupBox1, "max:", 168, 43);
  Edit2 = AddEdit(GroupBox1, "Edit2", 200, 40, 65);
  AddLabel(GroupBox1, "Zakres dla osi OY:", 16, 62);
  AddLabel(GroupBox1, "min:", 56, 83);
  Edit3 = AddEdit(GroupBox1, "Edit3", 88, 80, 73);
  AddLabel(GroupBox1, "max:", 168, 83);
  Edit4 = AddEdit(GroupBox1, "Edit4", 200, 80, 65);
  AddLabel(GroupBox1, "Krok:", 16, 123);
  Edit11 = AddEdit(GroupBox1, "Edit11", 56, 120, 65);
  ColumnLabel = AddLabel(GroupBox1, "Wyświetlanj dane zawarte w kolumnie:", 8, 163);

  CSpinEdit1 = new QSpinBox(GroupBox1);
  CSpinEdit1->setObjectName("CSpinEdit1");
  CSpinEdit1->setGeometry(216, 160, 57, 22);
  // Starting limits only; ShowColumnChoice replaces them at the end of the constructor. They are
  // set before the signal is connected, so they do not count as a column change.
  CSpinEdit1->setRange(1, 1);
  CSpinEdit1->setValue(1);
  // Guarded fits handlers without arguments; this one needs the new value, so it is wrapped by
  // hand.
  connect(CSpinEdit1, &QSpinBox::valueChanged, this,
          [this](int value) { RunGuarded(*prompts_, [&] { CSpinEdit1Change(value); }); });
}

void TOKRightDlg::BuildButtons() {
  OKBtn = new QPushButton("OK", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setGeometry(292, 328, 75, 25);
  // Enter pressed in an edit box clicks this button.
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("Cancel", this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setGeometry(292, 358, 75, 25);
  connect(OKBtn, &QPushButton::clicked, this, Guarded(this, &TOKRightDlg::OKBtnClick));
  connect(CancelBtn, &QPushButton::clicked, this, Guarded(this, &TOKRightDlg::CancelBtnClick));
  // Beside the display group, above OK: the free corner of the dialog.
  MatrixBox = new QCheckBox(QString::fromUtf8("Macierz"), this);
  MatrixBox->setObjectName("MatrixBox");
  MatrixBox->setGeometry(296, 200, 72, 20);
  MatrixBox->setToolTip(QString::fromUtf8(
      "Plik to macierz wartości (format matrix programu gnuplot): wiersz j to y o indeksie j,\n"
      "liczba i w wierszu to x o indeksie i; bez kolumn x, y. Po OK plik jest wczytywany\n"
      "od nowa, a siatka pochodzi z jego źródeł (bez nich x = 0..nx-1, y = 0..ny-1)."));
}

void TOKRightDlg::SetTabOrder() {
  // The array is the Tab order: each entry is linked to the one before it, 16 widgets making 15
  // links. A new control has to be put in at its place here.
  QWidget *const order[] = {OKBtn, CancelBtn, CSpinEdit1, Edit1, Edit2, Edit3,  Edit4,   Edit11,
                            Edit5, Edit6,     Edit7,      Edit8, Edit9, Edit10, BEdytuj, BOpen};
  for (std::size_t i = 1; i < std::size(order); ++i)
    setTabOrder(order[i - 1], order[i]);
}

void TOKRightDlg::showEvent(QShowEvent *event) {
  // A show coming from the window system (a restore) is no new opening.
  if (!event->spontaneous()) {
    Frame.Opened();
    // Runs at each opening, so a dialog object that is kept and shown again takes up the state as
    // it is now.
    RunGuarded(*prompts_, [this] { FormShow(); });
  }
  QDialog::showEvent(event);
}

void TOKRightDlg::keyPressEvent(QKeyEvent *event) {
  // Escape is the Cancel button's key: a disabled Cancel takes none. The frame's
  // close button still closes the dialog.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (CancelBtn->isEnabled())
      CancelBtn->click();
    // Accepted even when Cancel is disabled: passed on to QDialog, the key would reject and close
    // the dialog.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TOKRightDlg::CentreOnScreen(QMargins frame) {
  const QScreen *target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (target == nullptr)
    return;
  // The frame's centre goes to the screen's; the geometry set is the client area's.
  const QSize outer = size().grownBy(frame);
  // The whole screen counts, panels included. With a frame of 30 on top and 4 on the other sides,
  // the 374 x 392 client area makes an outer size of 382 x 426; the corner is then 191 left of and
  // 213 above the screen's centre, and the client area starts 4 right of and 30 below that corner.
  const QPoint corner = target->geometry().center() - QPoint(outer.width() / 2, outer.height() / 2);
  setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size()));
}

void TOKRightDlg::FormShow() {
  // The plan reloads the file when the column was changed, and only changes made since this
  // opening should count.
  State.Column.ColumnChanged = false;
  // Kept for the whole opening: it decides whether BOpenClick asks first and whether OK applies
  // the range boxes without a reload.
  openedWithGrid_ = State.Grid != nullptr;
  if (openedWithGrid_) {
    // After a thinned load this is the thinned grid, with its smaller counts; BEdytujClick swaps
    // in the whole file's grid.
    FillGridBoxes(*State.Grid);
    SetGridEditing(false);
  } else {
    SetGridEditing(true); // the texts stay as they are
  }
  // With no grid at opening, Cancel is off and Escape with it, which leaves OK and the frame's
  // close button.
  CancelBtn->setEnabled(openedWithGrid_);
  MatrixBox->setChecked(State.MatrixFile);
  ShowColumnChoice();
  OKBtn->setFocus(Qt::OtherFocusReason);
}

// Changes the texts only; locked boxes stay locked and unlocked ones stay open.
void TOKRightDlg::ShowGridInBoxes(const GridParam &grid) {
  FillGridBoxes(grid);
}

void TOKRightDlg::FillGridBoxes(const GridParam &grid) {
  Edit5->setText(LocaleFloatToStr(grid.GetXmin()));
  Edit6->setText(LocaleFloatToStr(grid.GetXmax()));
  Edit7->setText(CountText(grid.GetNx()));
  Edit8->setText(LocaleFloatToStr(grid.GetYmin()));
  Edit9->setText(LocaleFloatToStr(grid.GetYmax()));
  Edit10->setText(CountText(grid.GetNy()));
}

void TOKRightDlg::ShowColumnChoice() {
  // Signals stay blocked: this mirrors the model, it is no user change.
  const QSignalBlocker block(CSpinEdit1);
  const ColumnChoice &column = State.Column;
  // The limits must come before the value, because the spin box clamps to its limits: column 4 set
  // while the range is still 1 to 1 would show as 1.
  if (CSpinEdit1->minimum() != column.MinValue() || CSpinEdit1->maximum() != column.MaxValue())
    CSpinEdit1->setRange(column.MinValue(), column.MaxValue());
  if (CSpinEdit1->value() != column.Value())
    CSpinEdit1->setValue(column.Value());
  // With the signals blocked CSpinEdit1Change does not run, so the tooltips are brought up to date
  // here.
  ShowColumnName(column.Value());
}

void TOKRightDlg::ShowColumnName(int column) {
  // The header's name of the column, and of all of them, where the file gives names.
  const QString names = QString::fromStdString(ColumnNamesText(State.Header.ColumnNames, column));
  CSpinEdit1->setToolTip(names);
  ColumnLabel->setToolTip(names);
}

void TOKRightDlg::SetGridEditsEnabled(bool enabled) {
  for (QLineEdit *edit : {Edit5, Edit6, Edit7, Edit8, Edit9, Edit10})
    edit->setEnabled(enabled);
}

// The boxes and the Edytuj button are switched opposite to each other, so the button can be
// pressed only while the boxes are locked.
void TOKRightDlg::SetGridEditing(bool editing) {
  SetGridEditsEnabled(editing);
  BEdytuj->setEnabled(!editing);
  ShowLatticeNote(editing);
}

// The note appears only for a thinned load whose whole grid is known. With a LoadStep of 3, locked
// boxes get "Wczytano co 3. punkt"; unlocked ones get the note that they show the whole file's
// grid.
void TOKRightDlg::ShowLatticeNote(bool editing) {
  const GridParam *whole = State.WholeFileGrid();
  if (State.LoadStep <= 1 || whole == nullptr) {
    LatticeNote->hide();
    return;
  }
  LatticeNote->setText(editing ? QString::fromUtf8("Siatka całego pliku")
                               : QString::fromUtf8("Wczytano co %1. punkt").arg(State.LoadStep));
  LatticeNote->adjustSize();
  LatticeNote->setToolTip(
      QString::fromUtf8("Wczytano co %1. punkt każdego wiersza i kolumny siatki pliku (%2 x %3 "
                        "punktów). Pola odblokowane przyciskiem „Edytuj” pokazują siatkę całego "
                        "pliku; inne liczby punktów wczytują plik od nowa.")
          .arg(State.LoadStep)
          .arg(whole->GetNx())
          .arg(whole->GetNy()));
  LatticeNote->show();
}

// Edit5 speaks for all six boxes, as SetGridEditsEnabled switches them together. Qt also reports a
// widget as disabled when its parent is, so disabling the group or the dialog would read as not
// editing.
bool TOKRightDlg::GridEditing() const {
  return Edit5->isEnabled();
}

// Defined in this file, where QtPrompts is a complete type for destroying the owned prompts.
TOKRightDlg::~TOKRightDlg() = default;

bool TOKRightDlg::AskGridWarning() {
  return prompts_->Ask(kGridWarning, "GridWarning", true);
}

void TOKRightDlg::BEdytujClick() {
  if (!AskGridWarning())
    return;
  // After a thinned load the boxes to edit hold the file's whole grid: that is what
  // says how the file's points lie, and the file still holds all of them.
  if (State.LoadStep > 1 && State.WholeFileGrid() != nullptr)
    FillGridBoxes(*State.WholeFileGrid());
  SetGridEditing(true);
}

// Made at first use and then reused; as a child of this dialog it is deleted with it. RunODGrid
// sets the title, filters and folder anew before each run.
QFileDialog &TOKRightDlg::ODGrid() {
  if (odGrid_ == nullptr) {
    odGrid_ = new QFileDialog(this);
    odGrid_->setObjectName("ODGrid");
    odGrid_->setOption(QFileDialog::DontUseNativeDialog, true);
    odGrid_->setFileMode(QFileDialog::ExistingFile);
    odGrid_->setAcceptMode(QFileDialog::AcceptOpen);
  }
  return *odGrid_;
}

QString TOKRightDlg::RunODGrid() {
  PrepareFileDialog(ODGrid(), FileDialogKind::GridFile);
  return RunFileDialog(ODGrid(), FileDialogKind::GridFile);
}

void TOKRightDlg::BOpenClick() {
  // The question comes whenever a grid exists, even with the boxes already unlocked.
  if (openedWithGrid_ && !AskGridWarning())
    return;
  const QString file = ChooseGridFile ? ChooseGridFile() : RunODGrid();
  if (file.isEmpty())
    return;
  // Read before unlocking, so a file that cannot be read leaves the boxes as they were.
  const std::array<double, 7> numbers = ReadGridNumbers(file.toStdString());
  SetGridEditing(true);
  // Element 0 is not shown, and the rest come as count, min, max for x and then for y, unlike the
  // order of the boxes. Counts are written as real numbers: 10.7 becomes 10 when OK makes a new
  // grid, but is refused when an existing grid is updated, where the box must hold a whole number.
  Edit7->setText(LocaleFloatToStr(numbers[1]));
  Edit5->setText(LocaleFloatToStr(numbers[2]));
  Edit6->setText(LocaleFloatToStr(numbers[3]));
  Edit10->setText(LocaleFloatToStr(numbers[4]));
  Edit8->setText(LocaleFloatToStr(numbers[5]));
  Edit9->setText(LocaleFloatToStr(numbers[6]));
}

// Reached by the user's changes, since ShowColumnChoice blocks the signal. Should SetValue call
// OnValueChanged, ShowColumnChoice finds the spin box already at this value and the chain ends
// there.
void TOKRightDlg::CSpinEdit1Change(int value) {
  State.Column.SetValue(value);
  State.Column.ColumnChanged = true;
  ShowColumnName(value);
}

void TOKRightDlg::OKBtnClick() {
  if (MatrixBox->isChecked() != State.MatrixFile) {
    // Another reading of the file: everything else comes anew from its load.
    State.MatrixFile = MatrixBox->isChecked();
    // The dialog is closed before the callback runs, and on this path the edit boxes are not read
    // at all.
    accept();
    if (MatrixChanged)
      MatrixChanged();
    return;
  }
  RangeDialogBoxes boxes;
  boxes.Edit1 = BoxText(Edit1);
  boxes.Edit2 = BoxText(Edit2);
  boxes.Edit3 = BoxText(Edit3);
  boxes.Edit4 = BoxText(Edit4);
  boxes.Edit11 = BoxText(Edit11);
  boxes.Edit5 = BoxText(Edit5);
  boxes.Edit6 = BoxText(Edit6);
  boxes.Edit7 = BoxText(Edit7);
  boxes.Edit8 = BoxText(Edit8);
  boxes.Edit9 = BoxText(Edit9);
  boxes.Edit10 = BoxText(Edit10);
  // When this is false the plan ignores the grid texts, so locked boxes are neither checked nor
  // applied.
  boxes.GridEditing = GridEditing();
  boxes.OpenedWithGrid = openedWithGrid_;

  RangeDialogPlan plan;
  try {
    // Planning takes the state as const and does all the text conversion, so a bad box is found
    // before the first change.
    plan = PlanRangeDialogOk(State, boxes, LocaleDecimalSeparator());
  } catch (...) {
    // Nothing was changed; the dialog stays open so the box can be corrected.
    ShowCurrentException(*prompts_);
    return;
  }
  if (plan.NewGrid)
    SetGridEditing(false);
  // An error while applying is shown and the dialog still closes. A failed reload has by then put
  // back the earlier grid and range itself, but the new display step stays.
  RunGuarded(*prompts_, [&] { ReportOutcome(ApplyRangeDialogOk(State, plan)); });
  ShowColumnChoice(); // the scan may have given the column a new maximum
  accept();
}

// Declined and None show nothing: in the first the user has just answered a question, in the
// second no file was read.
void TOKRightDlg::ReportOutcome(const RangeDialogOutcome &outcome) {
  using Status = RangeDialogOutcome::ReloadStatus;
  if (outcome.Reload == Status::ScanFailed)
    prompts_->Warn(OpenFailedMessage(State.DataFile));
  else if (outcome.Reload == Status::Reloaded)
    ShowLoadMessage(*prompts_, State.DataFile, outcome.Report);
}

// Only OKBtnClick reads the edit boxes, so their texts do not reach the state this way.
void TOKRightDlg::CancelBtnClick() {
  reject();
}

} // namespace psiview
