#pragma once

class QWindow;

namespace captrix {

// Whether the window manager keeps `window`'s client area where the
// program puts it and builds the frame around it (the window asks for
// static gravity), rather than putting the frame's corner there. Qt fixes
// a native window's gravity when it makes it; a window not yet made, or
// off X11, answers false. User-interface thread only.
bool PlacedByClientArea(const QWindow& window);

}  // namespace captrix
