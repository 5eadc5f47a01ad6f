/*
 * Sets the GL matrices and frame state in steps for a context that is already current.
 * SetupViewerProjection and BeginViewerFrame both leave the model-view selected and at identity.
 * PlaceViewerCamera multiplies onto it, so it must follow them.
 */
#include "tests/support/ViewerTransform.h"

#include <GL/gl.h>
#include <GL/glu.h>

void SetupViewerProjection(int width, int height) {
  glViewport(0, 0, width, height);
  // For 800 x 600 a is 0.75, and the frustum's top 0.075; width must not be 0.
  const auto a = static_cast<float>(static_cast<long double>(height) / width);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-0.1, 0.1, -0.1 * a, 0.1 * a, 0.3, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
}

void PlaceViewerCamera() {
  gluLookAt(0, 0, 10, 0, 0, 0, 0, 1, 0);
}

void SetupViewerLighting(float ambient) {
  glEnable(GL_LIGHTING);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  const GLfloat model[4] = {ambient, ambient, ambient, 1.0f};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, model);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void BeginViewerFrame() {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
