#pragma once
// A minimal concrete view window for the tests: records the order of the hooks and
// lets a test put its own drawing into them. GlContextAvailable says whether a GL
// context can be made at all, so tests skip cleanly where none can.
#include "glview/Vistor.h"
#include "tests/support/GlRequirement.h"
#include "tests/support/GlTestContext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

using namespace psiview;

// Shows the window and lets Qt map it (a bounded wait, not a timing check).
inline bool ShowAndExpose(QWidget &window) {
  window.show();
  QElapsedTimer clock;
  clock.start();
  while (!(window.windowHandle() && window.windowHandle()->isExposed()) && clock.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::processEvents();
  return window.windowHandle() && window.windowHandle()->isExposed();
}

constexpr const char *kNoGl = "no OpenGL context can be made here (run under xvfb-run)";

class TestVistor : public TVistor {
public:
  std::vector<std::string> Calls;
  std::function<void()> OnScene, OnOverlay, OnLights;

  // For each DrawScene, whether it ran inside paintGL.
  std::vector<bool> SceneInPaint;

  void DrawScene() override {
    Calls.push_back("DrawScene");
    SceneInPaint.push_back(inPaintGL_);
    if (OnScene)
      OnScene();
  }
  void DrawOverlay() override {
    Calls.push_back("DrawOverlay");
    if (OnOverlay)
      OnOverlay();
  }
  void SetupLights() override {
    Calls.push_back("SetupLights");
    if (OnLights)
      OnLights();
  }
  // Makes the window's context current, for GL queries in the tests.
  void Current() { makeCurrent(); }

  // A clock of the test's own for free rotation (nanoseconds); the real one when null.
  std::function<std::int64_t()> Clock;
  std::int64_t NowNs() const override { return Clock ? Clock() : TVistor::NowNs(); }

protected:
  void paintGL() override {
    inPaintGL_ = true;
    TVistor::paintGL();
    inPaintGL_ = false;
  }

private:
  bool inPaintGL_ = false;
};
