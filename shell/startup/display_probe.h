#pragma once

#include <string>

namespace captrix {

// Whether a display the program's windows could be shown on answers. Cron,
// ssh and a console have none.

// The X server `name` names (DISPLAY when empty) answers: a connection
// opened and closed again.
bool XServerAnswers(const std::string& name);

// The Wayland compositor's socket WAYLAND_DISPLAY names (an absolute name,
// or one in the runtime folder) takes a connection.
bool WaylandCompositorAnswers();

}  // namespace captrix
