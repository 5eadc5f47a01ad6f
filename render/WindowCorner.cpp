/*
 * Wraps a callback in identity matrices, so that clip coordinates place the raster position.
 */
#include "render/WindowCorner.h"

#include <GL/gl.h>

namespace psiview::render {

void AtWindowCorner(const std::function<void()> &draw) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glRasterPos2f(-1.0f, -1.0f);
  draw();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  // Leaves GL_MODELVIEW current, whatever mode the caller had.
  glMatrixMode(GL_MODELVIEW);
}

} // namespace psiview::render
