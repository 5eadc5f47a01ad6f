#pragma once
// The plot's light in the GL context: light 3, diffuse (0.5, 0.5, 0.5, 1), other
// parameters at their defaults, enabled. Needs a current context.
namespace psiview {

void SetupPlotLights();

} // namespace psiview
