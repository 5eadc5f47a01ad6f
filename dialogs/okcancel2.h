#pragma once
// The modal range and grid-parameter dialog: display range, step and data column,
// and the grid geometry, shown locked or unlocked for editing. OK applies it to the
// main form's state through the range dialog model; Cancel applies nothing.
#include "dialogs/FramePlacement.h"
#include "plot/Form1State.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace psiview {

struct RangeDialogOutcome;
class Prompts;

class TOKRightDlg : public QDialog {
  Q_OBJECT
public:
  // Asks and tells through `prompts`; without them, through message boxes of its own.
  TOKRightDlg(Form1State &state, QWidget *owner, Prompts *prompts = nullptr);
  ~TOKRightDlg() override;

  QGroupBox *GroupBox1 = nullptr;
  QGroupBox *GroupBox2 = nullptr;
  QLineEdit *Edit1 = nullptr;
  QLineEdit *Edit2 = nullptr;
  QLineEdit *Edit3 = nullptr;
  QLineEdit *Edit4 = nullptr;
  QLineEdit *Edit5 = nullptr;
  QLineEdit *Edit6 = nullptr;
  QLineEdit *Edit7 = nullptr;
  QLineEdit *Edit8 = nullptr;
  QLineEdit *Edit9 = nullptr;
  QLineEdit *Edit10 = nullptr;
  QLineEdit *Edit11 = nullptr;
  QSpinBox *CSpinEdit1 = nullptr;
  QLabel *ColumnLabel = nullptr; // "Wyświetlanj dane zawarte w kolumnie:"
  // After a thinned load: which grid the boxes show -- locked the lattice loaded, being
  // edited the file's whole grid; hidden otherwise.
  QLabel *LatticeNote = nullptr;
  QPushButton *BEdytuj = nullptr;
  QPushButton *BOpen = nullptr;
  QPushButton *OKBtn = nullptr;
  QPushButton *CancelBtn = nullptr;
  // "Macierz": the data files are gnuplot matrices (rows of values, no x, y columns).
  QCheckBox *MatrixBox = nullptr;
  // The grid file dialog, made on first use (making one takes a few hundredths of a
  // second, and the window waits for this dialog before it opens).
  QFileDialog &ODGrid();

  // Chooses the grid parameter file for "Z pliku"; an empty name means cancelled.
  // Runs ODGrid unless replaced.
  std::function<QString()> ChooseGridFile;
  // OK changed "Macierz": the file is to be loaded anew, its grid and columns coming
  // from the load (the window does it once the dialog has closed).
  std::function<void()> MatrixChanged;

  // Writes a display range and step into the range boxes, as if typed there (for
  // the view fit and the command line's view options).
  void ShowRange(double xFrom, double xTo, double yFrom, double yTo, std::int32_t step);
  // Writes a grid into the six grid boxes, as if typed there (a grid read off the
  // data file's own columns, offered for the user to confirm).
  void ShowGridInBoxes(const GridParam &grid);

  void FormShow();
  void BEdytujClick();
  void BOpenClick();
  void OKBtnClick();
  void CancelBtnClick();
  void CSpinEdit1Change(int value);

  // Enables or disables the six grid boxes together.
  void SetGridEditsEnabled(bool enabled);
  // Editing: grid boxes enabled, "Edytuj" disabled; locked: the other way round.
  void SetGridEditing(bool editing);
  bool GridEditing() const;
  bool OpenedWithGrid() const { return openedWithGrid_; }
  // What the dialog asks and tells through.
  Prompts &Asks() const { return *prompts_; }

protected:
  void showEvent(QShowEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void BuildGridGroup();
  void BuildRangeGroup();
  void BuildButtons();
  void SetTabOrder();
  QLineEdit *AddEdit(QWidget *parent, const char *name, int left, int top, int width);
  QLabel *AddLabel(QWidget *parent, const char *text, int left, int top);
  bool AskGridWarning();
  QString RunODGrid();
  QFileDialog *odGrid_ = nullptr;
  void FillGridBoxes(const GridParam &grid);
  void ShowColumnChoice();
  void ShowLatticeNote(bool editing);
  // The column's name from the header as the spin box's and its label's tooltip.
  void ShowColumnName(int column);
  void CentreOnScreen(QMargins frame);
  void ReportOutcome(const RangeDialogOutcome &outcome);

  Form1State &State;
  std::unique_ptr<Prompts> ownPrompts_;
  Prompts *prompts_ = nullptr;
  FramePlacement Frame{*this, [this](QMargins frame) { CentreOnScreen(frame); }};
  bool openedWithGrid_ = false;
  int labelCount_ = 0;
};

} // namespace psiview
