/*
 * Passes mouse, wheel and Home events on to the map screen and asks for a redraw where something
 * shown may have changed. Each method first tests Shown and returns false at once when the map is
 * hidden. The drag itself is kept in MapScreen, between Press and Release.
 */
#include "app/MapInteraction.h"

#include "map/MapScreen.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <utility>

namespace psiview {

namespace {

// Rounds down rather than towards zero: -0.5 becomes -1, not pixel 0, which would count as inside.
int PixelOf(double coordinate) {
  return static_cast<int>(std::floor(coordinate));
}

} // namespace

MapInteraction::MapInteraction(MapScreen &map, std::function<void()> redraw)
    : map_(map), redraw_(std::move(redraw)) {}

bool MapInteraction::Move(const QMouseEvent &event) {
  if (!map_.Shown)
    return false;
  const int x = PixelOf(event.position().x());
  const int y = PixelOf(event.position().y());
  if (map_.Dragging()) {
    map_.Move(x, y);
    redraw_();
  } else if (event.buttons() == Qt::NoButton && map_.PointerAt(x, y)) {
    // Plain hovering redraws only when PointerAt returns true, not at each mouse move.
    redraw_();
  }
  return true;
}

bool MapInteraction::Leave() {
  if (!map_.Shown)
    return false;
  if (!map_.ReadoutText().empty()) {
    map_.ClearReadout();
    redraw_();
  }
  return true;
}

bool MapInteraction::Wheel(QWheelEvent &event) {
  if (!map_.Shown)
    return false;
  // Zoom about the pointer; a notch (120) is one step.
  const double steps = event.angleDelta().y() / 120.0;
  // A delta of 60 is half a step. A purely sideways turn gives 0 and changes nothing, yet is still
  // accepted.
  if (steps != 0) {
    map_.Wheel(PixelOf(event.position().x()), PixelOf(event.position().y()), steps);
    redraw_();
  }
  event.accept();
  return true;
}

bool MapInteraction::Home() {
  if (!map_.Shown)
    return false;
  map_.Fit(); // the map back on its frame; the display window stays
  redraw_();
  return true;
}

bool MapInteraction::Press(const QMouseEvent &event) {
  if (!map_.Shown)
    return false;
  // The map turns not: a left drag shifts it.
  if (event.button() == Qt::LeftButton)
    map_.Press(PixelOf(event.position().x()), PixelOf(event.position().y()));
  return true;
}

bool MapInteraction::Release(const QMouseEvent &event) {
  if (!map_.Shown)
    return false;
  if (event.button() == Qt::LeftButton)
    map_.Release();
  return true;
}

} // namespace psiview
