// The main window's commands for a complex value: the "Psi zespolone" window, the
// quantity shown and the colours by the phase.
#include "app/Unit1.h"
#include "dialogs/ComplexDialog.h"

namespace psiview {

void TForm1::Zespolone1Click() {
  if (ComplexDlg == nullptr)
    ComplexDlg = new TComplexDlg(State, this);
  if (ComplexDlg->exec() == QDialog::Accepted && ComplexDlg->NeedsReload())
    ReloadDataFile(); // the columns read changed; every other setting is kept
  ShowMenuState();
  update();
}

void TForm1::QuantityCommand(ComplexQuantity q) {
  State.SetQuantity(q);
  State.ColorCells();
  ShowMenuState();
  RenderFrame();
}

void TForm1::KolorFaza1Click() {
  State.PhaseColour = !State.PhaseColour;
  State.ColorCells();
  ShowMenuState();
  RenderFrame();
}

void TForm1::Przyciemnij1Click() {
  State.PhaseDarken = !State.PhaseDarken;
  State.ColorCells();
  ShowMenuState();
  RenderFrame();
}

} // namespace psiview
