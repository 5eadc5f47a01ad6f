// The plot's light as the GL context holds it.
#include "plot/PlotLights.h"

#include "tests/support/GlTestContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

using namespace psiview;

namespace {

TEST(PlotLights, SetupLightsEnablesHalfGreyLight3) {
  GlTestContext context;
  PSIVIEW_GL_CONTEXT_OR_SKIP(context, 16, 16);
  // Turned off first, so the enabled check passes only if SetupPlotLights itself switches the
  // light on.
  glDisable(GL_LIGHT3);
  SetupPlotLights();
  EXPECT_TRUE(glIsEnabled(GL_LIGHT3));
  GLfloat diffuse[4] = {0, 0, 0, 0};
  glGetLightfv(GL_LIGHT3, GL_DIFFUSE, diffuse);
  EXPECT_FLOAT_EQ(diffuse[0], 0.5f);
  EXPECT_FLOAT_EQ(diffuse[1], 0.5f);
  EXPECT_FLOAT_EQ(diffuse[2], 0.5f);
  EXPECT_FLOAT_EQ(diffuse[3], 1.0f);
  // Filled with ones so the zero expected below must come from GL; every light but GL_LIGHT0 has
  // black specular by default.
  GLfloat specular[4] = {1, 1, 1, 1};
  glGetLightfv(GL_LIGHT3, GL_SPECULAR, specular);
  EXPECT_FLOAT_EQ(specular[0], 0.0f) << "other parameters keep their defaults";
}

} // namespace
