#pragma once
// A GL 2.1 compatibility context made current on an offscreen surface, with a
// framebuffer object of the requested size (colour and depth) bound, for drawing
// tests. Create fails with a message instead of aborting when no context can be
// had; PSIVIEW_GL_CONTEXT_OR_SKIP turns that into a skipped test, or a failed one
// where PSIVIEW_REQUIRE_GL=1 (see GlRequirement.h).
#include "tests/support/GlRequirement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

class GlTestContext {
public:
  GlTestContext();
  ~GlTestContext();
  GlTestContext(const GlTestContext &) = delete;
  GlTestContext &operator=(const GlTestContext &) = delete;

  // Makes the context current and binds a width x height framebuffer; the
  // viewport covers it. False with Error() set when any step fails.
  bool Create(int width, int height);
  const std::string &Error() const { return error_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The bound framebuffer as RGBA bytes, bottom row first (glReadPixels order).
  std::vector<std::uint8_t> ReadPixels() const;

private:
  std::unique_ptr<QOffscreenSurface> surface_;
  std::unique_ptr<QOpenGLContext> context_;
  std::unique_ptr<QOpenGLFramebufferObject> fbo_;
  std::string error_;
  int width_ = 0, height_ = 0;
};

// True when a GL 2.1 compatibility context can be made current here, and so a GL
// window can be shown (under QT_QPA_PLATFORM=offscreen, for one, it cannot).
bool GlContextAvailable();

// One RGBA pixel of a ReadPixels image.
struct Rgba {
  std::uint8_t R = 0, G = 0, B = 0, A = 0;
};
Rgba PixelAt(const std::vector<std::uint8_t> &image, int width, int x, int y);

#define PSIVIEW_GL_CONTEXT_OR_SKIP(ctx, width, height)                                             \
  do {                                                                                             \
    if (!(ctx).Create((width), (height)))                                                          \
      PSIVIEW_GTEST_NO_GL((ctx).Error());                                                          \
  } while (0)
