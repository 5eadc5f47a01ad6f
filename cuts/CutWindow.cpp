/*
 * Shows one profile and lets keys change which one it is. The window keeps the current profile and
 * the function that makes it: ShowCut stores both, SwitchAxis calls the function again for the
 * other axis, and NextQuantity changes only what is plotted. All three end in Refresh, which
 * brings the title and the plot into line with the profile. Saving goes from the button through
 * AskDataFile to WriteCutText, and a failure is told through the prompts.
 */
#include "cuts/CutWindow.h"

#include "cuts/CutPicture.h"
#include "cuts/CutPlotWidget.h"
#include "cuts/CutText.h"
#include "glview/QtPrompts.h"
#include "grid/PsiError.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace psiview {

// Qt::Window gives a top-level window even with an owner. Prompts passed in are kept as a bare
// pointer, so they must outlive the window; without them the window makes and owns its own.
CutWindow::CutWindow(QWidget *owner, Prompts *prompts)
    : QWidget(owner, Qt::Window), prompts_(prompts) {
  if (prompts_ == nullptr) {
    ownPrompts_ = std::make_unique<QtPrompts>(this, QString(), QStringLiteral("Przekrój"));
    prompts_ = ownPrompts_.get();
  }
  setObjectName("CutWindow");
  setWindowTitle(QStringLiteral("Przekrój"));
  // The profile is still empty here. The plot gets it only this once; later changes assign to the
  // same cut_ and ask for a repaint.
  plot_ = new CutPlotWidget(cut_, this);
  save_ = new QPushButton(QStringLiteral("Zapisz dane..."), this);
  save_->setObjectName("ZapiszDane");
  save_->setFocusPolicy(Qt::NoFocus); // Space belongs to the switch
  auto *hint =
      new QLabel(QStringLiteral("Spacja: wiersz / kolumna, Q: wielkość (zespolone)"), this);
  auto *row = new QHBoxLayout;
  row->addWidget(hint);
  row->addStretch(1);
  row->addWidget(save_);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(plot_, 1);
  layout->addLayout(row);
  resize(640, 420);
  connect(save_, &QPushButton::clicked, this, [this] { SaveDataClicked(); });
  AskDataFile = [this] {
    QFileDialog dialog(this, QStringLiteral("Zapisz dane"));
    dialog.setObjectName("CutDataDialog");
    // Qt's own dialog is made of widgets, so it can be found by its object name; a native one
    // could not.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return QString();
    return dialog.selectedFiles().front();
  };
}

// source must hold a callable, as it is called at once. If it throws, cut_ keeps the former
// profile although source_ is already the new one.
void CutWindow::ShowCut(Source source, CutAxis axis) {
  source_ = std::move(source);
  cut_ = source_(axis);
  Refresh();
}

void CutWindow::SwitchAxis() {
  if (!source_)
    return;
  // Taken before the assignment below, which replaces the whole profile, its shown quantity
  // included.
  const ComplexQuantity shown = cut_.Shown;
  cut_ = source_(cut_.Axis == CutAxis::AlongX ? CutAxis::AlongY : CutAxis::AlongX);
  ShowCutQuantity(cut_, shown); // the other axis keeps the chosen quantity
  Refresh();
}

void CutWindow::NextQuantity() {
  if (!cut_.Complex)
    return;
  // Steps through kAllQuantities in a ring: the last entry, or a quantity not in the list, leads
  // to the first.
  const auto at = std::find(std::begin(kAllQuantities), std::end(kAllQuantities), cut_.Shown);
  const auto next = at == std::end(kAllQuantities) || at + 1 == std::end(kAllQuantities)
                        ? std::begin(kAllQuantities)
                        : at + 1;
  ShowCutQuantity(cut_, *next);
  Refresh();
}

void CutWindow::Refresh() {
  // The hovered point was picked in the former profile and need not exist in the new one.
  plot_->ClearHover();
  setWindowTitle(QStringLiteral("Przekrój: ") + QString::fromStdString(CutValueName(cut_)));
  plot_->update();
}

void CutWindow::SaveData(const std::string &path) const {
  WriteCutText(cut_, path);
}

std::string CutWindow::ReadoutText() const {
  return CutReadout(cut_, plot_->Hovered());
}

void CutWindow::keyPressEvent(QKeyEvent *event) {
  // X on a cut already along x fails the first test and ends in the base class, like other keys
  // not used here.
  const int key = event->key();
  // Space switches; X or Y switches only to the other axis.
  if (key == Qt::Key_Space || (key == Qt::Key_X && cut_.Axis != CutAxis::AlongX) ||
      (key == Qt::Key_Y && cut_.Axis != CutAxis::AlongY)) {
    SwitchAxis();
  } else if (key == Qt::Key_Q) {
    NextQuantity();
  } else if (key == Qt::Key_Escape) {
    close();
  } else {
    QWidget::keyPressEvent(event);
  }
}

// Defined here because unique_ptr needs the complete Prompts type to delete it.
CutWindow::~CutWindow() = default;

// An exception must not travel into Qt's event loop, so SaveData's errors stop here.
void CutWindow::SaveDataClicked() {
  const QString path = AskDataFile();
  if (path.isEmpty())
    return;
  try {
    SaveData(path.toStdString());
  } catch (const std::exception &e) {
    prompts_->ShowError(e.what());
  }
}

} // namespace psiview
