/*
 * Runs a drawing in GL's feedback mode and turns the float stream GL writes into a list of items
 * with their window-space vertices. CaptureFeedback saves the matrices and viewport, draws into
 * growing buffers until the result fits, and hands it to Parse, which walks it with TokenReader
 * and KindOf. The saved transform later lets Unproject take a vertex back to object space.
 */
#include "tests/support/GlFeedback.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// GL_3D_COLOR in RGBA mode: x, y, z and four colour components.
constexpr std::size_t kVertexFloats = 7;

// A cursor over the used part of the buffer. Next and Vertex do not check bounds, so the caller
// asks More or Has first. It keeps a reference, so the buffer must outlive it.
class TokenReader {
public:
  TokenReader(const std::vector<GLfloat> &buffer, std::size_t size) : b_(buffer), n_(size) {}
  bool More() const { return i_ < n_; }
  bool Has(std::size_t count) const { return i_ + count <= n_; }
  GLfloat Next() { return b_[i_++]; }
  FeedbackVertex Vertex() {
    FeedbackVertex v;
    v.X = Next();
    v.Y = Next();
    v.Z = Next();
    v.R = Next();
    v.G = Next();
    v.B = Next();
    v.A = Next();
    return v;
  }

private:
  const std::vector<GLfloat> &b_;
  std::size_t n_, i_ = 0;
};

// Gives the kind for a token and how many vertices follow it. A count of 0 means the caller has
// more to read first: a polygon's vertex count or a pass-through value.
FeedbackKind KindOf(GLint token, std::size_t &vertices, bool &known) {
  known = true;
  vertices = 1;
  switch (token) {
  case GL_POINT_TOKEN:
    return FeedbackKind::Point;
  case GL_LINE_TOKEN:
    vertices = 2;
    return FeedbackKind::Line;
  case GL_LINE_RESET_TOKEN:
    vertices = 2;
    return FeedbackKind::LineReset;
  case GL_POLYGON_TOKEN:
    vertices = 0; // count follows
    return FeedbackKind::Polygon;
  case GL_BITMAP_TOKEN:
    return FeedbackKind::Bitmap;
  case GL_DRAW_PIXEL_TOKEN:
    return FeedbackKind::DrawPixel;
  case GL_COPY_PIXEL_TOKEN:
    return FeedbackKind::CopyPixel;
  case GL_PASS_THROUGH_TOKEN:
    vertices = 0;
    return FeedbackKind::PassThrough;
  default:
    known = false;
    return FeedbackKind::Point;
  }
}

bool Parse(const std::vector<GLfloat> &buffer, std::size_t size, std::vector<FeedbackItem> &out) {
  TokenReader r(buffer, size);
  while (r.More()) {
    bool known = false;
    std::size_t vertices = 0;
    FeedbackItem item;
    item.Kind = KindOf(static_cast<GLint>(r.Next()), vertices, known);
    // An unknown token has an unknown length, so the rest of the stream cannot be aligned. Items
    // read so far stay in out.
    if (!known)
      return false;
    if (item.Kind == FeedbackKind::PassThrough) {
      if (!r.Has(1))
        return false;
      item.Value = r.Next();
    } else if (item.Kind == FeedbackKind::Polygon) {
      if (!r.Has(1))
        return false;
      vertices = static_cast<std::size_t>(r.Next());
    }
    // Checked for the whole item before reading: a triangle needs 3 * 7 = 21 floats after its
    // token and count.
    if (!r.Has(vertices * kVertexFloats))
      return false;
    for (std::size_t k = 0; k < vertices; ++k)
      item.Vertices.push_back(r.Vertex());
    out.push_back(std::move(item));
  }
  return true;
}

} // namespace

FeedbackCapture CaptureFeedback(const std::function<void()> &draw, std::size_t maxFloats) {
  FeedbackCapture capture;
  // Read before drawing, so Unproject fits vertices drawn under the caller's transform, not under
  // one that draw sets itself.
  glGetDoublev(GL_MODELVIEW_MATRIX, capture.ModelView);
  glGetDoublev(GL_PROJECTION_MATRIX, capture.Projection);
  glGetIntegerv(GL_VIEWPORT, capture.Viewport);
  // Tries 65536 floats, then four times as many each round up to maxFloats. draw runs again on
  // each round, so it must be repeatable.
  for (std::size_t size = std::size_t{1} << 16; size <= maxFloats; size *= 4) {
    std::vector<GLfloat> buffer(size);
    // GL requires the buffer to be set before feedback mode is entered.
    glFeedbackBuffer(static_cast<GLsizei>(size), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative value if they did
    // not fit.
    const GLint used = glRenderMode(GL_RENDER);
    if (used < 0)
      continue; // overflow: try a larger buffer
    capture.Ok = Parse(buffer, static_cast<std::size_t>(used), capture.Items);
    return capture;
  }
  return capture;
}

ObjectPoint FeedbackCapture::Unproject(const FeedbackVertex &v) const {
  ObjectPoint p;
  gluUnProject(v.X, v.Y, v.Z, ModelView, Projection, Viewport, &p.X, &p.Y, &p.Z);
  return p;
}

// The pointers lead into Items, so they hold as long as this capture lives and its list is not
// changed.
std::vector<const FeedbackItem *> FeedbackCapture::OfKind(FeedbackKind kind) const {
  std::vector<const FeedbackItem *> found;
  for (const FeedbackItem &item : Items)
    if (item.Kind == kind)
      found.push_back(&item);
  return found;
}

std::string ToString(FeedbackKind kind) {
  switch (kind) {
  case FeedbackKind::Point:
    return "point";
  case FeedbackKind::Line:
    return "line";
  case FeedbackKind::LineReset:
    return "line-reset";
  case FeedbackKind::Polygon:
    return "polygon";
  case FeedbackKind::Bitmap:
    return "bitmap";
  case FeedbackKind::DrawPixel:
    return "draw-pixel";
  case FeedbackKind::CopyPixel:
    return "copy-pixel";
  case FeedbackKind::PassThrough:
    return "pass-through";
  }
  // Reached for a value outside the enumeration.
  return "?";
}
