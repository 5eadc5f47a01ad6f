/*
 * Switches on one light source; GL_LIGHTING itself stays as the caller set it.
 */
#include "plot/PlotLights.h"

#include <GL/gl.h>

namespace psiview {

void SetupPlotLights() {
  const GLfloat diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  glLightfv(GL_LIGHT3, GL_DIFFUSE, diffuse);
  glEnable(GL_LIGHT3);
}

} // namespace psiview
