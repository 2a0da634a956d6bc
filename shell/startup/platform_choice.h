#pragma once

#include <functional>
#include <string_view>

namespace captrix {

// How the Qt platform a start runs on is settled before Qt is asked to
// start it, so that a platform without its display never gets as far as
// Qt's own abort.
enum class PlatformStart {
  kAsChosen,   // the platform chosen, or Qt's own choice, can start
  kOffscreen,  // a batch run whose display platform has no display
  kNoDisplay,  // the window's display platform has no display: the start ends
};

// Whether each kind of display answers; asked only when needed.
struct DisplayAnswers {
  std::function<bool()> x_server;
  std::function<bool()> wayland;
};

// `platform` is what the command line or QT_QPA_PLATFORM names (a list
// separated by ';', each entry a plug-in name with its ':' parameters, as
// Qt reads it), empty when nothing is named: Qt then picks a display
// platform itself, which needs either display. An entry of the X11 or
// Wayland platform ("xcb", "wayland...") needs its display; any other
// (offscreen, minimal, vnc, ...) shows nothing anyone must see and starts
// as it is. The platform starts when one entry can; otherwise a `batch`
// run renders offscreen and a window start has no display.
PlatformStart ChoosePlatformStart(std::string_view platform, bool batch,
                                  const DisplayAnswers& answers);

}  // namespace captrix
