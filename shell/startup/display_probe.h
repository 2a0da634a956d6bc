#pragma once

namespace captrix {

// Whether the command line (`argc`, `argv` as main() has them) or the
// environment names the Qt platform to run on ("-platform", or
// QT_QPA_PLATFORM): the program then keeps it.
bool IsPlatformChosen(int argc, char** argv);

// Whether a display the program's windows could be shown on answers: the X
// server DISPLAY names (a connection opened and closed again), or the
// Wayland compositor's socket WAYLAND_DISPLAY names. Cron, ssh and a console
// have none.
bool IsDisplayReachable();

}  // namespace captrix
