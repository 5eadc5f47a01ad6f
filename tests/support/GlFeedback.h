#pragma once
// GL feedback mode for drawing tests: runs a drawing function with
// glRenderMode(GL_FEEDBACK) and GL_3D_COLOR and returns what GL would have
// rasterised, as primitives with window-space vertices and colours, bitmap tokens
// with their raster positions and pass-through markers. Quad strips come back as
// triangles (polygons of three vertices) on llvmpipe.
#include <functional>
#include <string>
#include <vector>

struct FeedbackVertex {
  float X = 0, Y = 0, Z = 0; // window coordinates, Z in depth range 0..1
  float R = 0, G = 0, B = 0, A = 0;
  friend bool operator==(const FeedbackVertex &, const FeedbackVertex &) = default;
};

enum class FeedbackKind {
  Point,
  Line,
  LineReset,
  Polygon,
  Bitmap,
  DrawPixel,
  CopyPixel,
  PassThrough
};

struct FeedbackItem {
  FeedbackKind Kind = FeedbackKind::Point;
  std::vector<FeedbackVertex> Vertices;
  float Value = 0; // the pass-through marker
  friend bool operator==(const FeedbackItem &, const FeedbackItem &) = default;
};

struct ObjectPoint {
  double X = 0, Y = 0, Z = 0;
};

struct FeedbackCapture {
  std::vector<FeedbackItem> Items;
  bool Ok = false; // false when the buffer could not hold the output
  double ModelView[16], Projection[16];
  int Viewport[4];

  // The object (model-view space before transform) coordinates of a vertex,
  // through the matrices in force at capture time.
  ObjectPoint Unproject(const FeedbackVertex &v) const;
  std::vector<const FeedbackItem *> OfKind(FeedbackKind kind) const;
  std::size_t Count(FeedbackKind kind) const { return OfKind(kind).size(); }
};

// The buffer grows and the drawing is repeated until the output fits (up to
// maxFloats); draw must be repeatable.
FeedbackCapture CaptureFeedback(const std::function<void()> &draw,
                                std::size_t maxFloats = std::size_t{1} << 26);

std::string ToString(FeedbackKind kind);
