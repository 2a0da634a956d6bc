/*
 * Checks whether an X server or a Wayland compositor takes a connection, by opening one and
 * closing it at once.
 */
#include "shell/startup/display_probe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#ifdef CAPTRIX_HAS_X11
#include <X11/Xlib.h>
#endif

namespace captrix {
namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

bool XServerAnswers(const std::string& name) {
  // With no name and DISPLAY unset or empty, no connection is tried.
  if (name.empty() && Environment("DISPLAY").empty()) {
    return false;
  }
#ifdef CAPTRIX_HAS_X11
  Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  if (display == nullptr) {
    return false;
  }
  XCloseDisplay(display);
  return true;
#else
  // Without X11 support compiled in, a set name or DISPLAY counts as answering.
  return true;  // cannot be asked here; Qt will say
#endif
}

bool WaylandCompositorAnswers() {
  const std::string_view name = Environment("WAYLAND_DISPLAY");
  if (name.empty()) {
    return false;
  }
  std::string path(name);
  // A relative name is taken inside XDG_RUNTIME_DIR; without that folder there is no socket to
  // try.
  if (!name.starts_with('/')) {
    const std::string_view folder = Environment("XDG_RUNTIME_DIR");
    if (folder.empty()) {
      return false;
    }
    path = std::string(folder) + '/' + path;
  }
  sockaddr_un address{};
  // The path must fit in sun_path with its terminating null, which the copy includes.
  if (path.size() >= sizeof address.sun_path) {
    return false;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) {
    return false;
  }
  const bool answers =
      ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return answers;
}

}  // namespace captrix
