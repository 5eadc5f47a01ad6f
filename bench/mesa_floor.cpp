// The least a picture made with Mesa's llvmpipe costs on this machine: a process
// that makes a GL context on a pbuffer (EGL, no window system), clears it, draws
// one triangle and reads the pixels back. The batch comparison runs it beside the
// viewer and gnuplot as the floor under any GL picture's time.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <cstdio>
#include <vector>

int main() {
  constexpr int kWidth = 673, kHeight = 470; // the viewer's default picture
  EGLDisplay display =
      eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) == EGL_FALSE ||
      eglBindAPI(EGL_OPENGL_API) == EGL_FALSE) {
    std::fputs("mesa_floor: no EGL display\n", stderr);
    return 1;
  }
  const EGLint configWanted[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_NONE};
  EGLConfig config = nullptr;
  EGLint found = 0;
  const EGLint size[] = {EGL_WIDTH, kWidth, EGL_HEIGHT, kHeight, EGL_NONE};
  if (eglChooseConfig(display, configWanted, &config, 1, &found) == EGL_FALSE || found < 1)
    return 1;
  EGLSurface surface = eglCreatePbufferSurface(display, config, size);
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
  if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT ||
      eglMakeCurrent(display, surface, surface, context) == EGL_FALSE)
    return 1;
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBegin(GL_TRIANGLES);
  glColor3f(1, 0, 0);
  glVertex2f(0, 0);
  glVertex2f(1, 0);
  glVertex2f(0, 1);
  glEnd();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The triangle covers the upper right quarter's lower left corner.
  const unsigned char red = pixels[4 * (static_cast<std::size_t>(kHeight) * 3 / 4 * kWidth +
                                        static_cast<std::size_t>(kWidth) * 5 / 8)];
  return red == 255 ? 0 : 1;
}
