#pragma once
// A connection of batch mode's own to the X display, held for the whole run. An X
// server that loses its last client resets and refuses connections for a moment:
// held open, it keeps the server from resetting between this check and the
// toolkit's own connection, and a refused try (a server resetting after another
// client left) is retried.
#include <chrono>

namespace psiview {

class DisplayConnection {
public:
  DisplayConnection() = default;
  DisplayConnection(const DisplayConnection &) = delete;
  DisplayConnection &operator=(const DisplayConnection &) = delete;
  ~DisplayConnection();

  // Connects to $DISPLAY, trying up to tries times, pause apart. False, with the
  // reason on standard error, when DISPLAY is unset or no try reached the server.
  // True also when the X library cannot be loaded here: the toolkit then tries.
  bool Open(int tries, std::chrono::milliseconds pause);

private:
  void *library_ = nullptr;
  void *connection_ = nullptr;
  void (*disconnect_)(void *) = nullptr;
};

} // namespace psiview
