#pragma once
// A long run of opaque, depth-tested batches drawn on several GL contexts at once.
// Mesa's software GL shades and sets up every triangle on the one thread that draws:
// a still frame of millions of triangles keeps that thread busy while the rasteriser
// threads wait. Here each of a few contexts of its own (EGL pbuffers, no window),
// on a thread of its own, draws its share of the batches in the current context's
// state; their pictures are merged by depth (DepthMerge.h) into the current
// framebuffer, colour and depth, as the current context drawing all of them in
// order would have left it, and the frame goes on there.
#include "render/Engine.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace psiview::render {

class SplitDraw {
public:
  // Shares among contexts in all: the current one and contexts - 1 of their own,
  // made at the first draw.
  explicit SplitDraw(unsigned contexts);
  ~SplitDraw();
  SplitDraw(const SplitDraw &) = delete;
  SplitDraw &operator=(const SplitDraw &) = delete;

  // The contexts a draw shares batches among, the current one included: 0 once
  // the others could not be made.
  unsigned Workers() const;

  // Draws batches [0, count) (see Engine::DrawSplit) with the current context's
  // state, the first share through here (the current context's engine); false when
  // that state is one this cannot carry over (texturing, stencil, another depth
  // test...) or no context could be made: the caller then draws them all, which
  // gives the same picture even after the first share was drawn. An exception from
  // drawBatch comes out here.
  bool Draw(std::size_t count, const Engine::BatchDraw &drawBatch, Engine &here);

  // How many draws were shared (for tests that a frame took this way).
  std::uint64_t SharedDraws() const { return shared_; }

private:
  struct Contexts;
  unsigned contextCount_; // the current one included
  bool failed_ = false;
  std::uint64_t shared_ = 0;
  std::unique_ptr<Contexts> contexts_;
};

} // namespace psiview::render
