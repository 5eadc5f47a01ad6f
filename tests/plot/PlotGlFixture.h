#pragma once
// Fixture of the plot's drawing tests: a current context with an orthographic
// view of the box -50..50 in x and y and -100..100 in z, lighting off (so feedback
// colours are the vertex colours), and helpers that read feedback vertices back
// as scene points and cell colours.
#include "tests/support/GlFeedback.h"
#include "tests/support/GlTestContext.h"

#include <GL/gl.h>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

struct ScenePoint {
  double X = 0, Y = 0, Z = 0;
  int R = 0, G = 0, B = 0; // colour bytes
};

class PlotGlTest : public ::testing::Test {
protected:
  void SetUp() override {
    PSIVIEW_GL_CONTEXT_OR_SKIP(context_, 100, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-50, 50, -50, 50, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
  }

  static ScenePoint ToScene(const FeedbackCapture &capture, const FeedbackVertex &v) {
    const ObjectPoint p = capture.Unproject(v);
    auto byte = [](float c) { return static_cast<int>(std::lround(c * 255.0f)); };
    return {p.X, p.Y, p.Z, byte(v.R), byte(v.G), byte(v.B)};
  }

  // Every vertex of the items of one kind, in order.
  static std::vector<ScenePoint> Vertices(const FeedbackCapture &capture, FeedbackKind kind) {
    std::vector<ScenePoint> out;
    for (const FeedbackItem *item : capture.OfKind(kind))
      for (const FeedbackVertex &v : item->Vertices)
        out.push_back(ToScene(capture, v));
    return out;
  }

  // Every line segment, in order (llvmpipe marks no strip starts with reset tokens).
  static std::vector<std::pair<ScenePoint, ScenePoint>> Segments(const FeedbackCapture &capture) {
    std::vector<std::pair<ScenePoint, ScenePoint>> out;
    for (const FeedbackItem &item : capture.Items)
      if (item.Kind == FeedbackKind::Line || item.Kind == FeedbackKind::LineReset)
        out.push_back({ToScene(capture, item.Vertices[0]), ToScene(capture, item.Vertices[1])});
    return out;
  }

  static bool Same(const ScenePoint &a, const ScenePoint &b) {
    return std::fabs(a.X - b.X) < 1e-5 && std::fabs(a.Y - b.Y) < 1e-5 &&
           std::fabs(a.Z - b.Z) < 1e-5;
  }

  // Line strips rebuilt from their segments: a strip ends where the next segment
  // does not start at the previous one's end.
  static std::vector<std::vector<ScenePoint>> LineStrips(const FeedbackCapture &capture) {
    std::vector<std::vector<ScenePoint>> strips;
    for (const auto &[from, to] : Segments(capture)) {
      if (strips.empty() || !Same(strips.back().back(), from))
        strips.push_back({from});
      strips.back().push_back(to);
    }
    return strips;
  }

  // The frame box's three strips: twelve segments in runs of four.
  static std::vector<std::vector<ScenePoint>> BoxStrips(const FeedbackCapture &capture) {
    const auto segments = Segments(capture);
    std::vector<std::vector<ScenePoint>> strips;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      if (i % 4 == 0)
        strips.push_back({segments[i].first});
      else
        EXPECT_TRUE(Same(strips.back().back(), segments[i].first)) << "segment " << i;
      strips.back().push_back(segments[i].second);
    }
    return strips;
  }

  static int Index(double coordinate) { return static_cast<int>(std::lround(coordinate)); }

  GlTestContext context_;
};
