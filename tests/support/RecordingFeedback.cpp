/*
 * Walks the recorded items and GL's feedback items in step. FeedbackMatchesRecording hands each
 * recorded item to Primitive, Text or Quad, which fetch feedback items through Take, and Take
 * alone moves the shared cursor Next. Order therefore counts on both sides. The first mismatch
 * ends the walk with its message in Failure, and feedback left over at the end is a mismatch too.
 */
#include "tests/support/RecordingFeedback.h"

#include <cmath>
#include <sstream>

using psiview::render::Drawn;
using psiview::render::Primitive;

namespace {

struct Matcher {
  const FeedbackCapture &Capture;
  double Tolerance;
  std::size_t Next = 0; // the feedback item to match next
  std::string Failure;

  // Keeps the first message only, and returns false so that a check can fail and return in one
  // statement.
  bool Fail(const std::string &why) {
    if (Failure.empty()) {
      std::ostringstream out;
      out << "feedback item " << Next << ": " << why;
      Failure = out.str();
    }
    return false;
  }

  bool SameVertex(const FeedbackVertex &f, const Drawn &d, std::size_t i) const {
    const psiview::render::WindowPosition w = d.Window(i);
    // The caller's tolerance is in pixels and fits X and Y; Z runs from 0 to 1 and has its own,
    // much tighter limit.
    if (std::fabs(f.X - w.X) > Tolerance || std::fabs(f.Y - w.Y) > Tolerance ||
        std::fabs(f.Z - w.Z) > 1e-5)
      return false;
    // With lighting on, feedback carries the lit colour, which the recorded vertex colour need not
    // equal, so the position decides alone.
    if (d.State.Lighting)
      return true;
    const auto &v = d.Vertices[i];
    return std::fabs(f.R - v.R) < 1e-6 && std::fabs(f.G - v.G) < 1e-6 &&
           std::fabs(f.B - v.B) < 1e-6 && std::fabs(f.A - v.A) < 1e-6;
  }

  // Two kinds are accepted because GL reports a segment as Line or, where the stipple pattern
  // restarts, as LineReset; callers with one choice pass it twice. On a mismatch Next stays where
  // it is. The pointer refers into Capture.Items.
  const FeedbackItem *Take(FeedbackKind a, FeedbackKind b) {
    if (Next >= Capture.Items.size()) {
      Fail("missing: the feedback ended");
      return nullptr;
    }
    const FeedbackItem &item = Capture.Items[Next];
    if (item.Kind != a && item.Kind != b) {
      Fail(ToString(item.Kind) + " where " + ToString(a) + " was recorded");
      return nullptr;
    }
    ++Next;
    return &item;
  }

  // Items in order, their vertices the recorded ones first..first+count-1 in order.
  bool Ordered(const Drawn &d, FeedbackKind kind, FeedbackKind alias, std::size_t first,
               std::size_t count) {
    const FeedbackItem *item = Take(kind, alias);
    if (item == nullptr)
      return false;
    if (item->Vertices.size() != count)
      return Fail("wrong vertex count");
    for (std::size_t k = 0; k < count; ++k)
      if (!SameVertex(item->Vertices[k], d, first + k))
        return Fail("vertex " + std::to_string(k) + " differs from recorded vertex " +
                    std::to_string(first + k));
    return true;
  }

  // Two triangles whose corners are each one of the quad's (GL splits it its own way).
  bool Quad(const Drawn &d, const std::size_t corners[4]) {
    for (int t = 0; t < 2; ++t) {
      const FeedbackItem *item = Take(FeedbackKind::Polygon, FeedbackKind::Polygon);
      if (item == nullptr)
        return false;
      if (item->Vertices.size() != 3)
        return Fail("a quad's part is no triangle");
      // Each corner may match any of the four, so either diagonal passes: 0 1 2 with 0 2 3, or 0 1
      // 3 with 1 2 3.
      for (const FeedbackVertex &f : item->Vertices) {
        bool found = false;
        for (int c = 0; c < 4 && !found; ++c)
          found = SameVertex(f, d, corners[c]);
        if (!found)
          return Fail("a triangle corner is none of the recorded quad's");
      }
    }
    return true;
  }

  // Each character takes two feedback items, its marker and then its bitmap: "ab" takes 97,
  // bitmap, 98, bitmap. An empty text takes none.
  bool Text(const Drawn &d) {
    for (std::size_t i = 0; i < d.Text.size(); ++i) {
      const FeedbackItem *mark = Take(FeedbackKind::PassThrough, FeedbackKind::PassThrough);
      if (mark == nullptr)
        return false;
      // Through unsigned char, codes above 127 compare as 128 to 255, as the font marks them, and
      // not as negative numbers.
      if (mark->Value != static_cast<float>(static_cast<unsigned char>(d.Text[i])))
        return Fail("glyph " + std::to_string(i) + " of \"" + d.Text + "\" differs");
      const FeedbackItem *bitmap = Take(FeedbackKind::Bitmap, FeedbackKind::Bitmap);
      if (bitmap == nullptr)
        return false;
      if (i == 0 && !SameVertex(bitmap->Vertices[0], d, 0))
        return Fail("\"" + d.Text + "\" starts elsewhere than recorded");
    }
    return true;
  }

  // Splits a recorded primitive into the pieces GL reports. The bounds are written i + 1 < n
  // rather than i < n - 1 because n is unsigned and may be 0. Vertices that do not complete a
  // piece are passed over, as GL ignores them: five vertices of Lines give segments 0-1 and 2-3.
  bool Primitive(const Drawn &d) {
    const std::size_t n = d.Vertices.size();
    switch (d.Kind) {
    case Primitive::Points:
      for (std::size_t i = 0; i < n; ++i)
        if (!Ordered(d, FeedbackKind::Point, FeedbackKind::Point, i, 1))
          return false;
      return true;
    case Primitive::Lines:
      for (std::size_t i = 0; i + 1 < n; i += 2)
        if (!Ordered(d, FeedbackKind::Line, FeedbackKind::LineReset, i, 2))
          return false;
      return true;
    case Primitive::LineStrip:
      // Neighbouring segments share a vertex, so the step is one: four vertices give three
      // segments.
      for (std::size_t i = 0; i + 1 < n; ++i)
        if (!Ordered(d, FeedbackKind::Line, FeedbackKind::LineReset, i, 2))
          return false;
      return true;
    case Primitive::Triangles:
      for (std::size_t i = 0; i + 2 < n; i += 3)
        if (!Ordered(d, FeedbackKind::Polygon, FeedbackKind::Polygon, i, 3))
          return false;
      return true;
    case Primitive::Quads:
      for (std::size_t i = 0; i + 3 < n; i += 4) {
        const std::size_t c[4] = {i, i + 1, i + 2, i + 3};
        if (!Quad(d, c))
          return false;
      }
      return true;
    case Primitive::QuadStrip:
      // Each quad shares two vertices with the one before, so six vertices give quads 0 to 3 and 2
      // to 5. The strip's outline runs 0 1 3 2, but Quad ignores corner order.
      for (std::size_t i = 0; i + 3 < n; i += 2) {
        const std::size_t c[4] = {i, i + 1, i + 2, i + 3};
        if (!Quad(d, c))
          return false;
      }
      return true;
    }
    return Fail("unknown primitive");
  }
};

} // namespace

::testing::AssertionResult FeedbackMatchesRecording(const FeedbackCapture &capture,
                                                    const psiview::render::RecordingEngine &rec,
                                                    double pixelTolerance) {
  // Checked first, since a capture that did not fit cannot be compared item by item.
  if (!capture.Ok)
    return ::testing::AssertionFailure() << "the feedback buffer overflowed";
  Matcher m{capture, pixelTolerance, 0, {}};
  for (std::size_t i = 0; i < rec.Items().size(); ++i) {
    const Drawn &d = rec.Items()[i];
    bool ok = true;
    if (d.What == Drawn::Type::Primitive)
      ok = m.Primitive(d);
    else if (d.What == Drawn::Type::Text)
      ok = m.Text(d);
    else {
      // What is neither a primitive nor a text is matched as a single quad of its first four
      // vertices.
      const std::size_t c[4] = {0, 1, 2, 3};
      ok = m.Quad(d, c);
    }
    if (!ok)
      return ::testing::AssertionFailure()
             << "recorded item " << i << " (" << psiview::render::ToString(d.Kind)
             << "): " << m.Failure;
  }
  if (m.Next != capture.Items.size())
    return ::testing::AssertionFailure()
           << capture.Items.size() - m.Next << " feedback items beyond the recorded ones";
  return ::testing::AssertionSuccess();
}
