#pragma once
// The seam's OpenGL 1.1 backend: each call is its GL namesake (glBegin, glColor4ub,
// glVertex3f or glVertex3d, client-side vertex arrays, glRasterPos3d and the font's
// display lists, glPushAttrib), so drawing through it gives the pixels direct GL
// calls gave. Every call needs the owning context current, the destructor too (it
// frees the texture of the last image drawn).
#include "render/Engine.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace psiview::render {

class SplitDraw;

class GlEngine : public Engine {
public:
  GlEngine() = default;
  // Shares long runs of batches among split's contexts (see Engine::DrawSplit).
  explicit GlEngine(SplitDraw *split) : split_(split) {}
  GlEngine(const GlEngine &) = delete; // it owns a texture name
  GlEngine &operator=(const GlEngine &) = delete;
  ~GlEngine() override;

  void Begin(Primitive kind) override;
  void End() override;
  void Color(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) override;
  void ColorF(float r, float g, float b, float a) override;
  void Normal(float x, float y, float z) override;
  void Vertex(float x, float y, float z) override;
  void VertexD(double x, double y, double z) override;
  void DrawArrays(Primitive kind, const ColorVertex *vertices,
                  std::span<const ArrayRange> ranges) override;
  void DrawArrays(Primitive kind, const LitVertex *vertices,
                  std::span<const ArrayRange> ranges) override;
  void Text(const TextFont &font, double x, double y, double z, std::string_view text) override;
  void ImageQuad(const RgbaImage &image, double x0, double y0, double x1, double y1, double z,
                 bool smooth) override;
  void PushState() override;
  void PopState() override;
  void Enable(Capability what, bool on) override;
  void LineWidth(float pixels) override;
  void PointSize(float pixels) override;
  void PushTransform() override;
  void PopTransform() override;
  void Orthographic(double left, double right, double bottom, double top, double nearZ,
                    double farZ) override;
  Matrices CurrentMatrices() const override;
  unsigned SplitWorkers() const override;
  bool DrawSplit(std::size_t count, const BatchDraw &drawBatch) override;

  using Engine::Color;

  // While a sink is set (vector output), Text sets the raster position and hands the
  // text to the sink instead of drawing the font's bitmaps. One thread draws.
  using TextSink = std::function<void(const TextFont &font, std::string_view text)>;
  static void SetTextSink(TextSink sink);

private:
  void Upload(const RgbaImage &image);

  SplitDraw *split_ = nullptr;
  unsigned texture_ = 0; // 0: none made yet
  const std::uint8_t *uploadedPixels_ = nullptr;
  std::uint64_t uploadedRevision_ = 0;
  int uploadedWidth_ = 0, uploadedHeight_ = 0;
  std::int64_t unlitSinceFinish_ = 0; // unlit array vertices since the last glFinish
};

} // namespace psiview::render
