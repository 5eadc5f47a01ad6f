/*
 * Builds the GL state a drawing test needs and reads the drawn image back. Create makes the
 * surface, the context and the framebuffer object in that order, as each needs the one before, and
 * the first failure leaves its reason in error_. ReadPixels depends on the context Create left
 * current, the object it bound and the size it stored last. GlContextAvailable tries the surface
 * and context stages on locals and keeps nothing.
 */
#include "tests/support/GlTestContext.h"

#include <GL/gl.h>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

// Defined here, where the Qt classes are complete: the header only declares them, and unique_ptr
// needs the full type to delete its object.
GlTestContext::GlTestContext() = default;

GlTestContext::~GlTestContext() {
  // The framebuffer object must go while its context is current.
  if (context_ && surface_ && fbo_) {
    context_->makeCurrent(surface_.get());
    fbo_.reset();
    context_->doneCurrent();
  }
}

bool GlTestContext::Create(int width, int height) {
  if (QGuiApplication::instance() == nullptr) {
    error_ = "no QGuiApplication";
    return false;
  }
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(2, 1);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(24);
  surface_ = std::make_unique<QOffscreenSurface>();
  surface_->setFormat(format);
  surface_->create();
  if (!surface_->isValid()) {
    error_ = "offscreen surface invalid (is an X server running? try xvfb-run -a)";
    return false;
  }
  context_ = std::make_unique<QOpenGLContext>();
  context_->setFormat(format);
  if (!context_->create() || !context_->makeCurrent(surface_.get())) {
    error_ = "cannot create or make current a GL 2.1 compatibility context";
    return false;
  }
  fbo_ = std::make_unique<QOpenGLFramebufferObject>(width, height, QOpenGLFramebufferObject::Depth);
  if (!fbo_->isValid() || !fbo_->bind()) {
    error_ = "cannot bind a framebuffer object";
    return false;
  }
  width_ = width;
  height_ = height;
  // The viewport of a fresh context follows the surface, not the framebuffer object, so it is set
  // by hand.
  glViewport(0, 0, width, height);
  return true;
}

std::vector<std::uint8_t> GlTestContext::ReadPixels() const {
  std::vector<std::uint8_t> image(static_cast<std::size_t>(width_) * height_ * 4);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  return image;
}

bool GlContextAvailable() {
  QSurfaceFormat format;
  format.setVersion(2, 1);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  QOffscreenSurface surface;
  surface.setFormat(format);
  surface.create();
  QOpenGLContext context;
  context.setFormat(format);
  if (!context.create() || !surface.isValid())
    return false;
  const bool current = context.makeCurrent(&surface);
  context.doneCurrent();
  return current;
}

Rgba PixelAt(const std::vector<std::uint8_t> &image, int width, int x, int y) {
  // Rows are packed without padding: with width 100, pixel (3, 2) starts at byte (2 * 100 + 3) * 4
  // = 812. Row 0 is the bottom one, and x and y must lie inside the image.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {image[i], image[i + 1], image[i + 2], image[i + 3]};
}
