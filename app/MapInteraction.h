#pragma once
// The map's share of the main window's mouse and keys: while the map is shown a left
// drag shifts it, the wheel zooms about the pointer, Home fits it and the pointer's
// cell is read out. Each call says whether the map took the event (false: the 3-D
// plot's turn).
#include <functional>

class QMouseEvent;
class QWheelEvent;

namespace psiview {

class MapScreen;

class MapInteraction {
public:
  // redraw: asks for a new frame after a change the map shows.
  MapInteraction(MapScreen &map, std::function<void()> redraw);

  bool Move(const QMouseEvent &event);
  bool Leave();
  bool Wheel(QWheelEvent &event);
  bool Home();
  // A left press starts a drag; a right one is the menu's (the caller keeps it).
  bool Press(const QMouseEvent &event);
  bool Release(const QMouseEvent &event);

private:
  MapScreen &map_;
  std::function<void()> redraw_;
};

} // namespace psiview
