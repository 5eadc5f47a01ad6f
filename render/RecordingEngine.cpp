/*
 * Turns engine calls into a list of Drawn items instead of pixels. Setters such as Color, Enable
 * and Orthographic only change the running colour, switches and matrices; a drawing call goes
 * through Start, which appends an item with a snapshot of switches and matrices, and then adds
 * vertices that carry the running colour and normal. Between Begin and End, vertices go to the
 * last item. Misuse adds a line to faults_ and does not throw.
 */
#include "render/RecordingEngine.h"

#include <algorithm>
#include <limits>

namespace psiview::render {

namespace {

// NaN is unequal even to itself, so a vertex that picks up an undefined colour or normal never
// compares equal to another.
constexpr float kUndefined = std::numeric_limits<float>::quiet_NaN();

float ByteToFloat(std::uint8_t b) {
  return static_cast<float>(b) / 255.0f;
}

} // namespace

// Uses the transform saved with the item, not the engine's present one. An index past the last
// vertex throws std::out_of_range.
WindowPosition Drawn::Window(std::size_t i) const {
  const RecordedVertex &v = Vertices.at(i);
  return ToWindow(Transform, v.X, v.Y, v.Z);
}

RecordingEngine::RecordingEngine(const Matrices &start, const DrawState &state)
    : state_(state), matrices_(start) {}

// The pointers refer into items_: recording another item may move them and Clear ends them, so use
// them before either.
std::vector<const Drawn *> RecordingEngine::Primitives() const {
  std::vector<const Drawn *> out;
  for (const Drawn &d : items_)
    if (d.What == Drawn::Type::Primitive)
      out.push_back(&d);
  return out;
}

std::vector<const Drawn *> RecordingEngine::Primitives(Primitive kind) const {
  std::vector<const Drawn *> out;
  for (const Drawn &d : items_)
    if (d.What == Drawn::Type::Primitive && d.Kind == kind)
      out.push_back(&d);
  return out;
}

std::vector<const Drawn *> RecordingEngine::Texts() const {
  std::vector<const Drawn *> out;
  for (const Drawn &d : items_)
    if (d.What == Drawn::Type::Text)
      out.push_back(&d);
  return out;
}

std::vector<const Drawn *> RecordingEngine::Images() const {
  std::vector<const Drawn *> out;
  for (const Drawn &d : items_)
    if (d.What == Drawn::Type::Image)
      out.push_back(&d);
  return out;
}

// Copies switches and matrices, so later changes leave the item as it was drawn. The reference
// holds only until the next item is appended, which may reallocate items_.
Drawn &RecordingEngine::Start(Drawn::Type what) {
  Drawn &d = items_.emplace_back();
  d.What = what;
  d.State = state_;
  d.Transform = matrices_;
  return d;
}

void RecordingEngine::Begin(Primitive kind) {
  if (open_)
    Fault("Begin inside Begin/End");
  // Also reached after the fault: the nested Begin starts an item of its own, and later vertices
  // go there.
  Start(Drawn::Type::Primitive).Kind = kind;
  open_ = true;
}

void RecordingEngine::End() {
  if (!open_)
    Fault("End without Begin");
  open_ = false;
}

void RecordingEngine::Color(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  ColorF(ByteToFloat(r), ByteToFloat(g), ByteToFloat(b), ByteToFloat(a));
}

void RecordingEngine::ColorF(float r, float g, float b, float a) {
  current_.R = r;
  current_.G = g;
  current_.B = b;
  current_.A = a;
}

void RecordingEngine::Normal(float x, float y, float z) {
  current_.NX = x;
  current_.NY = y;
  current_.NZ = z;
}

void RecordingEngine::Vertex(float x, float y, float z) {
  VertexD(x, y, z);
}

void RecordingEngine::VertexD(double x, double y, double z) {
  if (!open_) {
    Fault("Vertex outside Begin/End");
    return;
  }
  RecordedVertex v = current_;
  v.X = x;
  v.Y = y;
  v.Z = z;
  // The last item is the one Begin started, provided nothing else was recorded since.
  items_.back().Vertices.push_back(v);
}

void RecordingEngine::DrawArrays(Primitive kind, const ColorVertex *vertices,
                                 std::span<const ArrayRange> ranges) {
  if (open_)
    Fault("DrawArrays inside Begin/End");
  // Each range becomes a primitive of its own, so two line strip ranges are not joined. First 10
  // and Count 3 take vertices 10, 11 and 12 of the array.
  for (const ArrayRange &r : ranges) {
    Drawn &d = Start(Drawn::Type::Primitive);
    d.Kind = kind;
    d.Vertices.reserve(static_cast<std::size_t>(r.Count));
    for (std::int32_t i = r.First; i < r.First + r.Count; ++i) {
      const ColorVertex &c = vertices[i];
      // The running normal applies, as ColorVertex brings only position and colour; alpha is set
      // to 1.
      RecordedVertex v = current_;
      v.X = c.Position[0];
      v.Y = c.Position[1];
      v.Z = c.Position[2];
      v.R = c.Color[0];
      v.G = c.Color[1];
      v.B = c.Color[2];
      v.A = 1;
      d.Vertices.push_back(v);
    }
  }
  // Holds until the next Color or ColorF, or a PopState that restores a saved colour.
  current_.R = current_.G = current_.B = current_.A = kUndefined;
}

void RecordingEngine::DrawArrays(Primitive kind, const LitVertex *vertices,
                                 std::span<const ArrayRange> ranges) {
  if (open_)
    Fault("DrawArrays inside Begin/End");
  for (const ArrayRange &r : ranges) {
    Drawn &d = Start(Drawn::Type::Primitive);
    d.Kind = kind;
    d.Vertices.reserve(static_cast<std::size_t>(r.Count));
    for (std::int32_t i = r.First; i < r.First + r.Count; ++i) {
      const LitVertex &c = vertices[i];
      // Positional, in the field order of RecordedVertex: position, colour with alpha 1, normal.
      // Nothing comes from current_.
      d.Vertices.push_back({c.Position[0], c.Position[1], c.Position[2], c.Color[0], c.Color[1],
                            c.Color[2], 1, c.Normal[0], c.Normal[1], c.Normal[2]});
    }
  }
  current_.R = current_.G = current_.B = current_.A = kUndefined;
  current_.NX = current_.NY = current_.NZ = kUndefined;
}

// Without a NUL, find gives npos and the minimum becomes 255. So 300 bytes with a NUL at 40 keep
// 40, and without one keep 255.
void RecordingEngine::Text(const TextFont &font, double x, double y, double z,
                           std::string_view text) {
  if (open_)
    Fault("Text inside Begin/End");
  Drawn &d = Start(Drawn::Type::Text);
  RecordedVertex v = current_;
  v.X = x;
  v.Y = y;
  v.Z = z;
  d.Vertices.push_back(v);
  // As the GL backend prints it: up to a NUL, at most 255 bytes.
  d.Text = std::string(text.substr(0, std::min<std::size_t>(text.find('\0'), 255)));
  d.FontPixelSize = font.PixelSize;
}

void RecordingEngine::ImageQuad(const RgbaImage &image, double x0, double y0, double x1, double y1,
                                double z, bool smooth) {
  if (open_)
    Fault("ImageQuad inside Begin/End");
  // Checked before Start, so a refused image leaves a fault but no item.
  if (image.Width <= 0 || image.Height <= 0 || image.Pixels == nullptr) {
    Fault("ImageQuad without pixels");
    return;
  }
  Drawn &d = Start(Drawn::Type::Image);
  for (const auto &[x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
    RecordedVertex v = current_;
    v.X = x;
    v.Y = y;
    v.Z = z;
    d.Vertices.push_back(v);
  }
  d.ImageWidth = image.Width;
  d.ImageHeight = image.Height;
  // The pixels are copied, so the item outlives the caller's buffer. Four bytes a pixel: a 2 by 3
  // image takes 24. The cast makes the product a size_t rather than an int.
  d.Pixels.assign(image.Pixels,
                  image.Pixels + static_cast<std::size_t>(image.Width) * image.Height * 4);
  d.Smooth = smooth;
}

// Saves the switches, line and point sizes and the running colour and normal; matrices have their
// own stack in PushTransform.
void RecordingEngine::PushState() {
  stateStack_.emplace_back(state_, current_);
}

void RecordingEngine::PopState() {
  if (stateStack_.empty()) {
    Fault("PopState without PushState");
    return;
  }
  state_ = stateStack_.back().first;
  // A reference into the stack's top entry, so pop_back has to wait until the fields are copied.
  const RecordedVertex &saved = stateStack_.back().second;
  current_.R = saved.R;
  current_.G = saved.G;
  current_.B = saved.B;
  current_.A = saved.A;
  current_.NX = saved.NX;
  current_.NY = saved.NY;
  current_.NZ = saved.NZ;
  stateStack_.pop_back();
}

void RecordingEngine::Enable(Capability what, bool on) {
  switch (what) {
  case Capability::Lighting:
    state_.Lighting = on;
    break;
  case Capability::DepthTest:
    state_.DepthTest = on;
    break;
  case Capability::Blend:
    state_.Blend = on;
    break;
  case Capability::Texture:
    state_.Texture = on;
    break;
  case Capability::Fog:
    state_.Fog = on;
    break;
  }
}

void RecordingEngine::LineWidth(float pixels) {
  state_.LineWidth = pixels;
}

void RecordingEngine::PointSize(float pixels) {
  state_.PointSize = pixels;
}

void RecordingEngine::PushTransform() {
  transformStack_.push_back(matrices_);
}

void RecordingEngine::PopTransform() {
  if (transformStack_.empty()) {
    Fault("PopTransform without PushTransform");
    return;
  }
  const std::array<int, 4> viewport = matrices_.Viewport;
  matrices_ = transformStack_.back();
  matrices_.Viewport = viewport; // as glPopMatrix: the viewport is no matrix
  transformStack_.pop_back();
}

// Replaces both matrices rather than multiplying onto them, and keeps the viewport. A caller that
// needs the old ones back calls PushTransform first and PopTransform afterwards.
void RecordingEngine::Orthographic(double left, double right, double bottom, double top,
                                   double nearZ, double farZ) {
  matrices_.Projection = OrthographicMatrix(left, right, bottom, top, nearZ, farZ);
  matrices_.ModelView = IdentityMatrix();
}

const char *ToString(Primitive kind) {
  switch (kind) {
  case Primitive::Points:
    return "points";
  case Primitive::Lines:
    return "lines";
  case Primitive::LineStrip:
    return "line strip";
  case Primitive::Triangles:
    return "triangles";
  case Primitive::Quads:
    return "quads";
  case Primitive::QuadStrip:
    return "quad strip";
  }
  // Reached only by a value that none of the cases names.
  return "?";
}

} // namespace psiview::render
