#pragma once
// The backend that draws nothing and keeps what was drawn, in order: each
// primitive with its vertices (position as given, the colour and normal current at
// each), each text with its place and colour, each image quad, and with every one
// the switches and the transform in force. Misuse GL would ignore or get wrong (a
// vertex outside Begin/End, a Begin inside one, a pop without its push) is noted in
// Faults. Array draws are recorded as the primitives they stand for; afterwards the
// current colour (and normal, for lit arrays) is NaN, as GL leaves it undefined.
#include "render/Engine.h"

#include <cstddef>
#include <string>
#include <vector>

namespace psiview::render {

struct DrawState {
  bool Lighting = false, DepthTest = false, Blend = false, Texture = false, Fog = false;
  float LineWidth = 1, PointSize = 1;
  friend bool operator==(const DrawState &, const DrawState &) = default;
};

struct RecordedVertex {
  double X = 0, Y = 0, Z = 0;
  float R = 1, G = 1, B = 1, A = 1;
  float NX = 0, NY = 0, NZ = 1;
  friend bool operator==(const RecordedVertex &, const RecordedVertex &) = default;
};

struct Drawn {
  enum class Type : std::uint8_t { Primitive, Text, Image };
  Type What = Type::Primitive;
  Primitive Kind = Primitive::Points; // of a primitive
  // A primitive's vertices; a text's one (its place and colour); an image's four
  // corners (x0 y0, x1 y0, x1 y1, x0 y1).
  std::vector<RecordedVertex> Vertices;
  std::string Text;      // of a text
  int FontPixelSize = 0; // of a text
  int ImageWidth = 0;    // of an image, with its pixels
  int ImageHeight = 0;
  std::vector<std::uint8_t> Pixels;
  bool Smooth = false;
  DrawState State;
  Matrices Transform;
  friend bool operator==(const Drawn &, const Drawn &) = default;

  // Where vertex i lands in the window through the recorded transform.
  WindowPosition Window(std::size_t i = 0) const;
};

class RecordingEngine : public Engine {
public:
  explicit RecordingEngine(const Matrices &start = {}, const DrawState &state = {});

  const std::vector<Drawn> &Items() const { return items_; }
  std::vector<const Drawn *> Primitives() const;
  std::vector<const Drawn *> Primitives(Primitive kind) const;
  std::vector<const Drawn *> Texts() const;
  std::vector<const Drawn *> Images() const;
  const std::vector<std::string> &Faults() const { return faults_; }
  void Clear() { items_.clear(); }

  const RecordedVertex &Current() const { return current_; } // colour and normal
  const DrawState &State() const { return state_; }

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
  Matrices CurrentMatrices() const override { return matrices_; }

  using Engine::Color;

private:
  Drawn &Start(Drawn::Type what);
  void Fault(const std::string &what) { faults_.push_back(what); }

  std::vector<Drawn> items_;
  std::vector<std::string> faults_;
  bool open_ = false;
  RecordedVertex current_;
  DrawState state_;
  Matrices matrices_;
  std::vector<std::pair<DrawState, RecordedVertex>> stateStack_;
  std::vector<Matrices> transformStack_;
};

// "points", "quad strip", ...
const char *ToString(Primitive kind);

} // namespace psiview::render
