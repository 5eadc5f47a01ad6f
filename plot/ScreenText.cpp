#include "plot/ScreenText.h"

#include "glview/Glnapisy.h"

#include <GL/gl.h>

namespace psiview {

TextExtent MeasureText(const TextFont &font, const std::string &text) {
  return {font.Width(text), font.Ascent, font.Descent};
}

void DrawScreenTexts(const std::vector<PlacedText> &texts, const TextFont &font, int width,
                     int height) {
  if (texts.empty() || width <= 0 || height <= 0)
    return;
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_DEPTH_TEST); // on top, and the depth buffer keeps the scene alone
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glColor4ub(0, 0, 0, kBackingAlpha);
  for (const PlacedText &t : texts)
    glRectd(t.Box.X0, t.Box.Y0, t.Box.X1, t.Box.Y1);
  glColor3ub(255, 255, 255);
  for (const PlacedText &t : texts) {
    // A quarter pixel in, so the start lands inside its pixel whatever the rounding.
    glRasterPos2d(t.X + 0.25, t.Y + 0.25);
    PrintText(font.Base, "%s", t.Text.c_str());
  }
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}

} // namespace psiview
