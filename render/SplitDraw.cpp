#include "render/SplitDraw.h"

#include "render/DepthMerge.h"
#include "render/GlEngine.h"
#include "render/GlStateCopy.h"
#include "render/WindowCorner.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace psiview::render {

namespace {

// What one context drew: its picture, read back.
struct Share {
  std::vector<std::uint8_t> Rgba;
  std::vector<float> Depth;
};

void ReadPicture(int width, int height, Share &into) {
  const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  into.Rgba.resize(4 * pixels);
  into.Depth.resize(pixels);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT); // the frame's own packing stays
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, into.Rgba.data());
  glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, into.Depth.data());
  glPopClientAttrib();
}

// Writes the merged picture into the current framebuffer: depths (read as floats,
// which give the depth buffer's values back exactly), then colours, neither lit,
// fogged, textured nor blended.
void WritePicture(int width, int height, const Share &picture) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  for (const GLenum off : {GLenum{GL_LIGHTING}, GLenum{GL_FOG}, GLenum{GL_TEXTURE_2D},
                           GLenum{GL_BLEND}, GLenum{GL_ALPHA_TEST}, GLenum{GL_DITHER}})
    glDisable(off);
  glPixelZoom(1.0f, 1.0f);
  AtWindowCorner([&] {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDrawPixels(width, height, GL_DEPTH_COMPONENT, GL_FLOAT, picture.Depth.data());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.Rgba.data());
  });
  glPopClientAttrib();
  glPopAttrib();
}

// The framebuffer-object calls (GL 3.0 and the ARB extension), as the worker
// contexts' library gives them.
struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;

  template <typename F> static bool Get(F &f, const char *name) {
    f = reinterpret_cast<F>(eglGetProcAddress(name));
    return f != nullptr;
  }
  bool Load() {
    return Get(GenFramebuffers, "glGenFramebuffers") && Get(BindFramebuffer, "glBindFramebuffer") &&
           Get(GenRenderbuffers, "glGenRenderbuffers") &&
           Get(BindRenderbuffer, "glBindRenderbuffer") &&
           Get(RenderbufferStorage, "glRenderbufferStorage") &&
           Get(FramebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           Get(CheckFramebufferStatus, "glCheckFramebufferStatus") &&
           Get(DeleteFramebuffers, "glDeleteFramebuffers") &&
           Get(DeleteRenderbuffers, "glDeleteRenderbuffers");
  }
};

GLenum DepthFormat(int bits) {
  switch (bits) {
  case 16:
    return GL_DEPTH_COMPONENT16;
  case 24:
    return GL_DEPTH_COMPONENT24;
  case 32:
    return GL_DEPTH_COMPONENT32;
  default:
    return 0;
  }
}

// One worker's context and the framebuffer object it draws into: a framebuffer
// object as the frame's own is one (a window system's buffer is rasterised upside
// down, and its pixels would differ by rounding).
struct Worker {
  EGLContext Gl = EGL_NO_CONTEXT;
  GLuint Framebuffer = 0, Color = 0, Depth = 0;
  int Width = 0, Height = 0, DepthBits = 0;

  // With the context current: a framebuffer of the size and depth bits, bound.
  bool Bind(const FramebufferCalls &fb, int width, int height, int depthBits) {
    if (Framebuffer != 0 && (width != Width || height != Height || depthBits != DepthBits)) {
      fb.BindFramebuffer(GL_FRAMEBUFFER, 0);
      fb.DeleteFramebuffers(1, &Framebuffer);
      fb.DeleteRenderbuffers(1, &Color);
      fb.DeleteRenderbuffers(1, &Depth);
      Framebuffer = Color = Depth = 0;
    }
    if (Framebuffer == 0) {
      const GLenum depthFormat = DepthFormat(depthBits);
      if (depthFormat == 0)
        return false;
      fb.GenFramebuffers(1, &Framebuffer);
      fb.BindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
      fb.GenRenderbuffers(1, &Color);
      fb.BindRenderbuffer(GL_RENDERBUFFER, Color);
      fb.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
      fb.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, Color);
      fb.GenRenderbuffers(1, &Depth);
      fb.BindRenderbuffer(GL_RENDERBUFFER, Depth);
      fb.RenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
      fb.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, Depth);
      Width = width;
      Height = height;
      DepthBits = depthBits;
    }
    fb.BindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    return fb.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
};

} // namespace

// The worker contexts on an EGL display of their own (no window system), each
// drawing into a framebuffer object.
struct SplitDraw::Contexts {
  EGLDisplay Display = EGL_NO_DISPLAY;
  FramebufferCalls Calls;
  std::vector<Worker> Workers;

  ~Contexts() {
    if (Display == EGL_NO_DISPLAY)
      return;
    for (const Worker &w : Workers)
      eglDestroyContext(Display, w.Gl); // with the objects it holds
    eglTerminate(Display);
  }

  bool Open(unsigned count) {
    Display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (Display == EGL_NO_DISPLAY || eglInitialize(Display, nullptr, nullptr) == EGL_FALSE) {
      Display = EGL_NO_DISPLAY;
      return false;
    }
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                             EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (eglBindAPI(EGL_OPENGL_API) == EGL_FALSE ||
        eglChooseConfig(Display, wanted, &config, 1, &found) == EGL_FALSE || found < 1 ||
        !Calls.Load())
      return false;
    for (unsigned i = 0; i < count; ++i) {
      Worker w;
      w.Gl = eglCreateContext(Display, config, EGL_NO_CONTEXT, nullptr);
      if (w.Gl == EGL_NO_CONTEXT)
        return false;
      Workers.push_back(w);
    }
    return true;
  }
};

SplitDraw::SplitDraw(unsigned contexts) : contextCount_(contexts) {}

SplitDraw::~SplitDraw() = default;

unsigned SplitDraw::Workers() const {
  return failed_ ? 0 : contextCount_;
}

bool SplitDraw::Draw(std::size_t count, const Engine::BatchDraw &drawBatch, Engine &here) {
  if (Workers() < 2 || count < Workers())
    return false;
  const std::optional<GlStateCopy> state = ReadGlState();
  if (!state)
    return false;
  GLint frameBuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer);
  if (frameBuffer == 0 || DepthFormat(state->DepthBits) == 0)
    return false; // the workers' framebuffers would not round as this one does
  if (contexts_ == nullptr) {
    contexts_ = std::make_unique<Contexts>();
    if (!contexts_->Open(contextCount_ - 1)) {
      failed_ = true;
      contexts_.reset();
      return false;
    }
  }

  // This context draws the first share itself while the others draw theirs.
  const unsigned n = contextCount_;
  std::vector<Share> shares(n);
  std::vector<char> drawn(n, 0);
  std::vector<std::exception_ptr> errors(n);
  const auto work = [&](unsigned i) {
    Contexts &c = *contexts_;
    Worker &w = c.Workers[i - 1];
    if (eglMakeCurrent(c.Display, EGL_NO_SURFACE, EGL_NO_SURFACE, w.Gl) == EGL_FALSE)
      return;
    try {
      GLint bits = 0;
      if (w.Bind(c.Calls, state->Width, state->Height, state->DepthBits)) {
        ApplyGlState(*state);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glGetIntegerv(GL_DEPTH_BITS, &bits);
      }
      if (bits == state->DepthBits) {
        GlEngine engine;
        for (std::size_t b = count * i / n; b < count * (i + 1) / n; ++b)
          drawBatch(i, b, engine);
        ReadPicture(state->Width, state->Height, shares[i]);
        drawn[i] = 1;
      }
    } catch (...) {
      errors[i] = std::current_exception();
    }
    eglMakeCurrent(c.Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  };
  std::vector<std::thread> threads;
  threads.reserve(n - 1);
  try {
    for (unsigned i = 1; i < n; ++i)
      threads.emplace_back(work, i);
  } catch (const std::system_error &) {
    // Not all could start: those that did finish, and the caller draws it all itself.
    for (std::thread &t : threads)
      t.join();
    return false;
  }
  try {
    for (std::size_t b = 0; b < count / n; ++b)
      drawBatch(0, b, here);
  } catch (...) {
    errors[0] = std::current_exception();
  }
  for (std::thread &t : threads)
    t.join();
  for (const std::exception_ptr &e : errors)
    if (e)
      std::rethrow_exception(e);
  // Should a share be missing, the caller draws every batch here: the first share's
  // fragments, drawn again at their own depths, then fail the depth test and change
  // nothing.
  for (unsigned i = 1; i < n; ++i)
    if (drawn[i] == 0)
      return false;
  Share merged;
  ReadPicture(state->Width, state->Height, merged); // the frame with the first share
  for (unsigned i = 1; i < n; ++i)
    MergeByDepth({merged.Rgba, merged.Depth}, {shares[i].Rgba, shares[i].Depth});
  WritePicture(state->Width, state->Height, merged);
  ++shared_;
  return true;
}

} // namespace psiview::render
