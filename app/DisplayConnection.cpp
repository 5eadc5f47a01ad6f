/*
 * Holds one xcb connection to $DISPLAY, made through functions looked up at run time, until the
 * object goes. Open ends in one of three ways: a held connection, true without one when the
 * library or a function is not found, or false without DISPLAY or after the last refused try. The
 * destructor disconnects before it unloads the library, whose code disconnect_ points into.
 */
#include "app/DisplayConnection.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <thread>

namespace psiview {

namespace {

void Complain(const std::string &message) {
  std::fprintf(stderr, "psiview: %s\n", message.c_str());
}

} // namespace

DisplayConnection::~DisplayConnection() {
  if (connection_ != nullptr && disconnect_ != nullptr)
    disconnect_(connection_);
  if (library_ != nullptr)
    dlclose(library_);
}

bool DisplayConnection::Open(int tries, std::chrono::milliseconds pause) {
  const char *display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    Complain("--snapshot potrzebuje ekranu X, a zmienna DISPLAY nie jest ustawiona; uruchom pod "
             "xvfb-run");
    return false;
  }
  // Loaded at run time: the program links no X library of its own.
  using Connect = void *(*)(const char *, int *);
  using HasError = int (*)(void *);
  library_ = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (library_ == nullptr)
    return true;
  auto connect = reinterpret_cast<Connect>(dlsym(library_, "xcb_connect"));
  auto hasError = reinterpret_cast<HasError>(dlsym(library_, "xcb_connection_has_error"));
  disconnect_ = reinterpret_cast<void (*)(void *)>(dlsym(library_, "xcb_disconnect"));
  if (connect == nullptr || hasError == nullptr || disconnect_ == nullptr)
    return true;
  // With tries 3, a pause comes before the second and third try only.
  for (int attempt = 0; attempt < tries; ++attempt) {
    if (attempt > 0)
      std::this_thread::sleep_for(pause);
    // xcb_connect returns an object even when it fails, so the error check decides, not a null
    // test.
    void *connection = connect(display, nullptr);
    if (hasError(connection) == 0) {
      connection_ = connection;
      return true;
    }
    disconnect_(connection); // a failed connection is still freed this way
  }
  Complain(std::string("nie można połączyć się z ekranem X '") + display +
           "' (prób: " + std::to_string(tries) + "); uruchom pod xvfb-run");
  return false;
}

} // namespace psiview
