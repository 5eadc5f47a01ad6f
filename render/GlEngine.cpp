/*
 * Carries out the Engine calls with fixed-function OpenGL on the context that is current. Many map
 * to a single GL call; the array draws and image quads also save the GL state they change and
 * restore it. The object keeps one texture along with the key of the image in it, and a count of
 * unlit vertices since the last glFinish. Split drawing is passed on to split_ when there is one,
 * while the text sink is shared by all engines.
 */
#include "render/GlEngine.h"

#include "glview/Glnapisy.h"
#include "render/SplitDraw.h"

#include <GL/gl.h>
#include <string>

namespace psiview::render {

namespace {

GLenum ModeOf(Primitive kind) {
  switch (kind) {
  case Primitive::Points:
    return GL_POINTS;
  case Primitive::Lines:
    return GL_LINES;
  case Primitive::LineStrip:
    return GL_LINE_STRIP;
  case Primitive::Triangles:
    return GL_TRIANGLES;
  case Primitive::Quads:
    return GL_QUADS;
  case Primitive::QuadStrip:
    return GL_QUAD_STRIP;
  }
  // Reached only by a value outside the enumerators.
  return GL_POINTS;
}

GLenum CapabilityOf(Capability what) {
  switch (what) {
  case Capability::Lighting:
    return GL_LIGHTING;
  case Capability::DepthTest:
    return GL_DEPTH_TEST;
  case Capability::Blend:
    return GL_BLEND;
  case Capability::Texture:
    return GL_TEXTURE_2D;
  case Capability::Fog:
    return GL_FOG;
  }
  return GL_LIGHTING;
}

// The caller must have set up the vertex arrays. Each range gets its own call, so that separate
// strips are not joined.
void DrawRanges(Primitive kind, std::span<const ArrayRange> ranges) {
  const GLenum mode = ModeOf(kind);
  for (const ArrayRange &r : ranges)
    glDrawArrays(mode, r.First, r.Count);
}

// Software GL bins every primitive until the frame is rasterised: once this many
// unlit array vertices are binned it is made to finish, so the bins of millions of
// points take some MB, not tens of bytes a point (36 MB less at a 2001^2 grid).
constexpr std::int64_t kFinishVertices = 262144;

} // namespace

// The context that owns the texture must be current here, as glDeleteTextures acts on the current
// one.
GlEngine::~GlEngine() {
  if (texture_ != 0)
    glDeleteTextures(1, &texture_);
}

void GlEngine::Begin(Primitive kind) {
  glBegin(ModeOf(kind));
}

void GlEngine::End() {
  glEnd();
}

void GlEngine::Color(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  glColor4ub(r, g, b, a);
}

void GlEngine::ColorF(float r, float g, float b, float a) {
  glColor4f(r, g, b, a);
}

void GlEngine::Normal(float x, float y, float z) {
  glNormal3f(x, y, z);
}

void GlEngine::Vertex(float x, float y, float z) {
  glVertex3f(x, y, z);
}

void GlEngine::VertexD(double x, double y, double z) {
  glVertex3d(x, y, z);
}

void GlEngine::DrawArrays(Primitive kind, const ColorVertex *vertices,
                          std::span<const ArrayRange> ranges) {
  if (ranges.empty())
    return;
  // Saves the array switches and pointers, so none of them still refers to the caller's buffer
  // after the pop.
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(ColorVertex), vertices->Position);
  glColorPointer(3, GL_FLOAT, sizeof(ColorVertex), vertices->Color);
  DrawRanges(kind, ranges);
  glPopClientAttrib();
  // Eight draws of 32768 vertices, for example, reach the limit and start the count again. Lit
  // draws are not counted.
  for (const ArrayRange &r : ranges)
    unlitSinceFinish_ += r.Count;
  if (unlitSinceFinish_ >= kFinishVertices) {
    glFinish();
    unlitSinceFinish_ = 0;
  }
}

void GlEngine::DrawArrays(Primitive kind, const LitVertex *vertices,
                          std::span<const ArrayRange> ranges) {
  if (ranges.empty())
    return;
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  const auto stride = static_cast<GLsizei>(sizeof(LitVertex));
  glVertexPointer(3, GL_FLOAT, stride, vertices->Position);
  glColorPointer(3, GL_FLOAT, stride, vertices->Color);
  glNormalPointer(GL_FLOAT, stride, vertices->Normal);
  DrawRanges(kind, ranges);
  glPopClientAttrib();
}

namespace {
// One sink for the whole program, not one per engine; while it is empty, Text uses PrintText.
GlEngine::TextSink &Sink() {
  static GlEngine::TextSink sink;
  return sink;
}
} // namespace

void GlEngine::SetTextSink(TextSink sink) {
  Sink() = std::move(sink);
}

void GlEngine::Text(const TextFont &font, double x, double y, double z, std::string_view text) {
  // GL takes the current colour along with the raster position, so a colour set after this line
  // would not reach the glyphs. If the position is clipped, GL's bitmap glyphs are not drawn at
  // all.
  glRasterPos3d(x, y, z);
  // The "%s" keeps percent signs in the text from being read as formats, and the std::string
  // supplies the terminating zero a string_view may lack.
  if (Sink())
    Sink()(font, text);
  else
    PrintText(font.Base, "%s", std::string(text).c_str());
}

// Leaves the texture bound even when nothing is sent, since ImageQuad then sets its parameters.
// Pixels changed in place under the same Revision are taken as unchanged, and the old picture
// stays.
void GlEngine::Upload(const RgbaImage &image) {
  if (texture_ == 0)
    glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (image.Pixels == uploadedPixels_ && image.Revision == uploadedRevision_ &&
      image.Width == uploadedWidth_ && image.Height == uploadedHeight_)
    return;
  // RGBA rows are multiples of 4 bytes (width 3 gives 12), so alignment 4 adds no padding; row
  // length 0 means the rows follow each other directly.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.Pixels);
  glPopClientAttrib();
  uploadedPixels_ = image.Pixels;
  uploadedRevision_ = image.Revision;
  uploadedWidth_ = image.Width;
  uploadedHeight_ = image.Height;
}

void GlEngine::ImageQuad(const RgbaImage &image, double x0, double y0, double x1, double y1,
                         double z, bool smooth) {
  if (image.Width <= 0 || image.Height <= 0 || image.Pixels == nullptr)
    return;
  // Has to come before Upload, which changes the texture binding, so that the pop brings the
  // caller's binding back.
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
  Upload(image);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  // Only level 0 is uploaded. GL's default minifying filter expects mipmaps, and without this line
  // the texture would be incomplete and not applied.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Replacing ignores the current colour, which would otherwise tint the image.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex3d(x0, y0, z);
  glTexCoord2f(1, 0);
  glVertex3d(x1, y0, z);
  glTexCoord2f(1, 1);
  glVertex3d(x1, y1, z);
  glTexCoord2f(0, 1);
  glVertex3d(x0, y1, z);
  glEnd();
  glPopAttrib();
}

// GL_COLOR_BUFFER_BIT covers the blend function that Enable sets, and GL_CURRENT_BIT the colour
// and normal. Each call needs its PopState, as GL's attribute stack is of limited depth.
void GlEngine::PushState() {
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT |
               GL_LINE_BIT | GL_POINT_BIT);
}

void GlEngine::PopState() {
  glPopAttrib();
}

void GlEngine::Enable(Capability what, bool on) {
  if (on)
    glEnable(CapabilityOf(what));
  else
    glDisable(CapabilityOf(what));
  // Set at every enabling, so blending does not depend on factors left by other code.
  if (on && what == Capability::Blend)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlEngine::LineWidth(float pixels) {
  glLineWidth(pixels);
}

void GlEngine::PointSize(float pixels) {
  glPointSize(pixels);
}

// GL guarantees a projection stack of only two entries, so nested calls may overflow it. Ends in
// model-view mode, as PopTransform and Orthographic do.
void GlEngine::PushTransform() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
}

void GlEngine::PopTransform() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

// Overwrites both matrices; a caller that needs the old ones puts this between PushTransform and
// PopTransform.
void GlEngine::Orthographic(double left, double right, double bottom, double top, double nearZ,
                            double farZ) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(left, right, bottom, top, nearZ, farZ);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// Reads the matrices back from GL, which does not allow it between Begin and End.
Matrices GlEngine::CurrentMatrices() const {
  Matrices m;
  glGetDoublev(GL_MODELVIEW_MATRIX, m.ModelView.data());
  glGetDoublev(GL_PROJECTION_MATRIX, m.Projection.data());
  glGetIntegerv(GL_VIEWPORT, m.Viewport.data());
  return m;
}

unsigned GlEngine::SplitWorkers() const {
  return split_ != nullptr ? split_->Workers() : 0;
}

// Without split_ this returns false, and the caller draws the batches itself.
bool GlEngine::DrawSplit(std::size_t count, const BatchDraw &drawBatch) {
  return split_ != nullptr && split_->Draw(count, drawBatch, *this);
}

} // namespace psiview::render
