/*
 * Puts the complex-value options into the state: an absent Complex or Quantity changes nothing,
 * both flags always overwrite.
 */
#include "app/ComplexOptions.h"

namespace psiview {

void ApplyComplexOptions(Form1State &state, const CommandLine &line) {
  if (line.Complex)
    state.ComplexRequest = line.Complex;
  if (line.Quantity)
    state.Shown = *line.Quantity;
  state.PhaseColour = line.PhaseColour;
  state.PhaseDarken = line.Darken;
}

} // namespace psiview
