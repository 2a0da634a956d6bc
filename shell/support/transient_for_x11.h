#pragma once

class QWindow;

namespace captrix {

// Tells the window manager that `window` belongs to `owner`
// (WM_TRANSIENT_FOR), so that it keeps `window` above `owner` however
// `owner` is raised, a click on its title bar too; null `owner`: to no
// window. Qt tells the window manager of a transient parent only for
// dialogs and tool windows. An owner not made yet counts as none; nothing
// happens off X11 or before `window` is made. User-interface thread only.
void TellTransientFor(const QWindow& window, const QWindow* owner);

}  // namespace captrix
