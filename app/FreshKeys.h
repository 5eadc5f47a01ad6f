#pragma once
// The window's heartbeat for BusyStretch: a timer on the window's thread, so that a
// key that was queued while the thread did other work is known as such. It starts
// with the window's first frame; keys before it are taken as typed.
#include "app/BusyStretch.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <optional>

class QOpenGLWidget;

namespace psiview {

class FreshKeys : public QObject {
public:
  explicit FreshKeys(QOpenGLWidget *window);
  // Whether a closing key handled now was typed while the window could answer it.
  bool Fresh() const;

private:
  void Start();

  QElapsedTimer clock_;
  std::optional<BusyStretch> stretch_; // from the first frame on
  QTimer timer_;
};

} // namespace psiview
