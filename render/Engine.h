#pragma once
// The drawing seam: the plot, its colour bar, axes and flat texts (and the map)
// draw through this small interface only. GlEngine draws with OpenGL 1.1;
// RecordingEngine keeps what was drawn, so drawing is testable without a display.
// Calls mean what their GL 1.1 namesakes mean: a vertex takes the current colour
// and normal, positions go through the current model-view and projection.
#include "glview/TextFont.h"
#include "render/Matrices.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace psiview::render {

enum class Primitive : std::uint8_t { Points, Lines, LineStrip, Triangles, Quads, QuadStrip };

// Switches of the fixed pipeline the drawing code turns: Blend blends by the
// source's alpha (src alpha, one minus src alpha).
enum class Capability : std::uint8_t { Lighting, DepthTest, Blend, Texture, Fog };

// An unlit array vertex: position, colour 0..1 (a byte b as b / 255, as GL makes it).
struct ColorVertex {
  float Position[3];
  float Color[3];
};
// A lit array vertex: position, colour 0..1, normal.
struct LitVertex {
  float Position[3];
  float Color[3];
  float Normal[3];
};
// One primitive of an array draw: its vertices [First, First + Count).
struct ArrayRange {
  std::int32_t First = 0;
  std::int32_t Count = 0;
};

// RGBA bytes, rows bottom-up; Revision changes whenever the pixels do (a backend
// may keep an uploaded copy while Pixels and Revision stay).
struct RgbaImage {
  int Width = 0, Height = 0;
  const std::uint8_t *Pixels = nullptr;
  std::uint64_t Revision = 0;
};

class Engine {
public:
  virtual ~Engine() = default;

  // One primitive of the kind between Begin and End.
  virtual void Begin(Primitive kind) = 0;
  virtual void End() = 0;
  virtual void Color(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) = 0;
  virtual void ColorF(float r, float g, float b, float a) = 0;
  virtual void Normal(float x, float y, float z) = 0;
  virtual void Vertex(float x, float y, float z) = 0;
  // The same in double, for positions that need it (GL keeps them so until transformed).
  virtual void VertexD(double x, double y, double z) = 0;

  // One primitive of the kind per range, from vertices, as Begin/Vertex/End would
  // draw them; the current colour (and, for lit vertices, the normal) afterwards are
  // undefined.
  virtual void DrawArrays(Primitive kind, const ColorVertex *vertices,
                          std::span<const ArrayRange> ranges) = 0;
  virtual void DrawArrays(Primitive kind, const LitVertex *vertices,
                          std::span<const ArrayRange> ranges) = 0;

  // The text's glyphs from the font, the first at the window position of (x, y, z),
  // in the current colour, unlit.
  virtual void Text(const TextFont &font, double x, double y, double z, std::string_view text) = 0;
  // The image stretched over the rectangle x0..x1, y0..y1 at height z (image row 0
  // at y0), untinted, nearest pixel or linear between pixels.
  virtual void ImageQuad(const RgbaImage &image, double x0, double y0, double x1, double y1,
                         double z, bool smooth) = 0;

  // The switches, widths, current colour and normal saved and restored.
  virtual void PushState() = 0;
  virtual void PopState() = 0;
  virtual void Enable(Capability what, bool on) = 0;
  virtual void LineWidth(float pixels) = 0;
  virtual void PointSize(float pixels) = 0;

  // Both matrices saved and restored.
  virtual void PushTransform() = 0;
  virtual void PopTransform() = 0;
  // Projection = the orthographic box (glOrtho's), model-view = identity.
  virtual void Orthographic(double left, double right, double bottom, double top, double nearZ,
                            double farZ) = 0;
  virtual Matrices CurrentMatrices() const = 0;

  // A long run of opaque, depth-tested batches (each drawn by drawBatch through the
  // engine it is given) that this engine may share among SplitWorkers() GL contexts
  // of their own, on threads, with the current state: the picture is the one drawing
  // them here in order would give, colour and depth. The batches' vertices must give
  // alpha 1. False when the engine does not share them (the default, or a state it
  // cannot carry over): the caller then draws them itself.
  using BatchDraw = std::function<void(unsigned worker, std::size_t batch, Engine &engine)>;
  virtual unsigned SplitWorkers() const { return 0; }
  virtual bool DrawSplit(std::size_t count, const BatchDraw &drawBatch) {
    (void)count;
    (void)drawBatch;
    return false;
  }

  void Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) { Color(r, g, b, 255); }
};

} // namespace psiview::render
