#pragma once
// The plot's geometry kept in client-side vertex arrays (GL 1.1) and drawn from
// them: the same vertices, colours, normals and primitives, in the same order, as
// the immediate path. Points, lines and impulses are held whole; the lit surface as
// a copy of its lattice's cells (8 bytes a point), its strips expanded per frame a
// batch at a time on helper threads while GL draws the batch before. The arrays
// are rebuilt lazily at the next draw when any of the view's numbers differs from
// those they were built from, the cells' revision (new values, recoloured) among
// them, or after Release.
#include "glview/Glwektory.h"
#include "plot/PlotView.h"
#include "plot/SurfaceStrips.h"

#include <GL/gl.h>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace psiview {

class PlotArrays {
public:
  // True until the first draw and after Release: the next draw builds anew.
  bool IsStale() const { return stale_; }

  // Like DrawScene: nothing without data, else the plot kind (rebuilt first if
  // stale) and the frame box. Leaves the current normal as the immediate path does.
  void Draw(const PlotView &view);

  // Frees the arrays' memory; the next draw rebuilds.
  void Release();

  // The vertices a frame sends.
  std::size_t VertexCount() const { return vertices_.size() + surface_.VertexCount(); }
  std::size_t MemoryBytes() const;

private:
  // Colours as the floats glColor3ub makes of the bytes (c / 255): a byte colour
  // array is converted elsewhere in Mesa and can differ in the last bit, which
  // after lighting can move a pixel by one.
  struct ColorVertex {
    GLfloat Position[3];
    GLfloat Color[3];
  };
  // The view numbers the arrays were built from.
  struct BuildKey {
    const GridCell *Data = nullptr;
    std::int32_t CellsNx = 0, CellsNy = 0, GridNx = 0, GridNy = 0;
    double Xmin = 0, Dx = 0, Ymin = 0, Dy = 0, XMid = 0, YMid = 0;
    double ScaleFactor = 0, ZMin = 0, ZMax = 0;
    std::int32_t IxFrom = 0, IxTo = 0, IyFrom = 0, IyTo = 0;
    std::int32_t Step = 0;
    std::uint64_t CellsRevision = 0;
    std::int16_t PlotKind = 0, PaletteKind = 0;
    bool ShowPsi2 = false;
    bool operator==(const BuildKey &) const = default;
  };
  static BuildKey KeyOf(const PlotView &view);
  static bool FitsBudget(const PlotView &view);

  void Build(const PlotView &view);
  void BuildPoints(const PlotView &view);
  void BuildLines(const PlotView &view);
  void BuildImpulses(const PlotView &view);
  void Push(const ColorRGB &c, float x, float y, float z);
  void EndPrimitive();
  void DrawArrays() const;
  void BuildSurface(const PlotView &view);
  void DrawSurface();
  std::size_t BatchBytes() const;

  std::vector<ColorVertex> vertices_;
  SurfaceStrips surface_;
  // The surface's batches in flight: filled on helper threads while GL draws.
  struct Batch {
    std::vector<SurfaceStrips::LitVertex> Vertices;
    std::vector<SurfaceStrips::Strip> Strips;
  };
  std::vector<Batch> batches_;
  std::vector<GLint> firsts_; // one primitive per entry
  std::vector<GLsizei> counts_;
  GLenum mode_ = GL_POINTS;
  std::size_t primitiveStart_ = 0;
  BuildKey key_;
  bool stale_ = true;
};

} // namespace psiview
