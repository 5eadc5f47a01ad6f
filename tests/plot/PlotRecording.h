#pragma once
// Helpers of the plot's drawing tests on the recording backend: what was drawn read
// back as scene points with colour bytes, segments and strips, and a check that the
// drawing used the engine soundly (no fault, no empty primitive).
#include "render/RecordingEngine.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

struct ScenePoint {
  double X = 0, Y = 0, Z = 0;
  int R = 0, G = 0, B = 0; // colour bytes
};

inline ScenePoint ToScene(const psiview::render::RecordedVertex &v) {
  auto byte = [](float c) { return static_cast<int>(std::lround(c * 255.0f)); };
  return {v.X, v.Y, v.Z, byte(v.R), byte(v.G), byte(v.B)};
}

// Every vertex of the primitives of one kind, in order.
inline std::vector<ScenePoint> Vertices(const psiview::render::RecordingEngine &rec,
                                        psiview::render::Primitive kind) {
  std::vector<ScenePoint> out;
  for (const psiview::render::Drawn *d : rec.Primitives(kind))
    for (const auto &v : d->Vertices)
      out.push_back(ToScene(v));
  return out;
}

// Every line segment of lines and line strips, in order.
inline std::vector<std::pair<ScenePoint, ScenePoint>>
Segments(const psiview::render::RecordingEngine &rec) {
  using psiview::render::Primitive;
  std::vector<std::pair<ScenePoint, ScenePoint>> out;
  for (const psiview::render::Drawn *d : rec.Primitives()) {
    const auto &v = d->Vertices;
    if (d->Kind == Primitive::Lines)
      for (std::size_t i = 0; i + 1 < v.size(); i += 2)
        out.push_back({ToScene(v[i]), ToScene(v[i + 1])});
    else if (d->Kind == Primitive::LineStrip)
      for (std::size_t i = 0; i + 1 < v.size(); ++i)
        out.push_back({ToScene(v[i]), ToScene(v[i + 1])});
  }
  return out;
}

// The line strips, each as its points.
inline std::vector<std::vector<ScenePoint>>
LineStrips(const psiview::render::RecordingEngine &rec) {
  std::vector<std::vector<ScenePoint>> out;
  for (const psiview::render::Drawn *d : rec.Primitives(psiview::render::Primitive::LineStrip)) {
    out.emplace_back();
    for (const auto &v : d->Vertices)
      out.back().push_back(ToScene(v));
  }
  return out;
}

// The quads of the quad strips, each as its four corners (low, high, next low, next high).
inline std::vector<std::vector<ScenePoint>>
StripQuads(const psiview::render::RecordingEngine &rec) {
  std::vector<std::vector<ScenePoint>> out;
  for (const psiview::render::Drawn *d : rec.Primitives(psiview::render::Primitive::QuadStrip)) {
    const auto &v = d->Vertices;
    for (std::size_t i = 0; i + 3 < v.size(); i += 2)
      out.push_back({ToScene(v[i]), ToScene(v[i + 1]), ToScene(v[i + 2]), ToScene(v[i + 3])});
  }
  return out;
}

inline ::testing::AssertionResult DrewSoundly(const psiview::render::RecordingEngine &rec) {
  if (!rec.Faults().empty())
    return ::testing::AssertionFailure() << rec.Faults().front();
  for (const psiview::render::Drawn *d : rec.Primitives())
    if (d->Vertices.empty())
      return ::testing::AssertionFailure()
             << "an empty " << psiview::render::ToString(d->Kind) << " primitive";
  return ::testing::AssertionSuccess();
}

// The items with each run of Lines (or Points) primitives that share state and
// transform joined into one: what GL draws of them is the same.
inline std::vector<psiview::render::Drawn> Merged(const psiview::render::RecordingEngine &rec) {
  using psiview::render::Drawn;
  using psiview::render::Primitive;
  std::vector<Drawn> out;
  for (const Drawn &d : rec.Items()) {
    const bool joinable = d.What == Drawn::Type::Primitive &&
                          (d.Kind == Primitive::Lines || d.Kind == Primitive::Points);
    if (joinable && !out.empty()) {
      Drawn &last = out.back();
      if (last.What == d.What && last.Kind == d.Kind && last.State == d.State &&
          last.Transform == d.Transform) {
        last.Vertices.insert(last.Vertices.end(), d.Vertices.begin(), d.Vertices.end());
        continue;
      }
    }
    out.push_back(d);
  }
  return out;
}

inline int Index(double coordinate) {
  return static_cast<int>(std::lround(coordinate));
}
