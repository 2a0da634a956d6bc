#pragma once

#include <QMargins>
#include <QPoint>
#include <optional>
#include <vector>

class QWindow;

namespace captrix {

// Whether the window manager keeps `window`'s client area where the
// program puts it and builds the frame around it (the window asks for
// static gravity), rather than putting the frame's corner there. Qt fixes
// a native window's gravity when it makes it; a window not yet made, or
// off X11, answers false. User-interface thread only.
bool PlacedByClientArea(const QWindow& window);

// Where the X server has `window`'s client area now, in screen
// coordinates: Qt's copy lags behind, and may for a moment hold a place
// reported for an earlier request. None off X11 or before the window is
// made.
std::optional<QPoint> ClientPlaceOnScreen(const QWindow& window);

// The frame the window manager has put around `window` as it says so
// itself (_NET_FRAME_EXTENTS): Qt works its copy out from the frame's size
// and the client's size it knows, which a late report of an earlier size
// makes wrong for a while. None off X11, before the window is framed, or
// under a window manager that does not say.
std::optional<QMargins> FrameExtentsOf(const QWindow& window);

// Asks the window manager, through the X server, to put `window`'s client
// area at `client` (screen coordinates), the frame `frame` around it, as
// the window's gravity wants the place told: Qt sends no place equal to
// its own copy of where the window stands, which may be stale. Nothing
// off X11 or before the window is made.
void AskClientPlace(const QWindow& window, QPoint client, const QMargins& frame);

// Of `windows`, those the X server stacks as its root window's own children
// (no window manager has put them into frames of its own), from the bottom
// of the stack to its top. None off X11.
std::vector<QWindow*> StackedBottomToTop(const std::vector<QWindow*>& windows);

}  // namespace captrix
