#pragma once

namespace captrix {

// The messages the libraries under the program write to standard error on
// their own: Qt's warnings (the offscreen platform's about each window it
// shows, say) and the compound-file library's log. With `quiet`, as in an
// unattended batch run, they are left out, so that standard error holds
// the program's own reports only; otherwise they go out as the libraries
// wrote them. Messages that end the process go out either way. Called on
// the user-interface thread, also before the Qt application is made; the
// messages may come from any thread.
void SetLibraryMessagesQuiet(bool quiet);

// Held while the Qt application is made, which starts Qt's platform
// plug-in. When Qt cannot start one (a plug-in missing or broken, a display
// gone) the process ends with status 1 and one line on standard error that
// names what failed, rather than with Qt's abort and its text. What Qt says
// meanwhile goes out, unless quiet, once the start succeeded.
class PlatformStartWatch {
 public:
  PlatformStartWatch();
  ~PlatformStartWatch();
  PlatformStartWatch(const PlatformStartWatch&) = delete;
  PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;
};

}  // namespace captrix
