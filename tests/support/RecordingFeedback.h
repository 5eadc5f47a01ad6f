#pragma once
// Holds GL's feedback of a drawing against what the recording backend recorded of
// the same drawing: each recorded primitive must come back as the GL primitives it
// stands for (points, segments, two triangles a quad), at the recorded vertices'
// window positions and in their colours, and each text as its glyphs (the test
// font's pass-through markers) from the recorded place. Colours are compared only
// where the recording says lighting was off.
#include "render/RecordingEngine.h"
#include "tests/support/GlFeedback.h"

#include <gtest/gtest.h>

::testing::AssertionResult FeedbackMatchesRecording(const FeedbackCapture &capture,
                                                    const psiview::render::RecordingEngine &rec,
                                                    double pixelTolerance = 2e-3);
