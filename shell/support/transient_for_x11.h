#pragma once

class QWindow;

namespace captrix {

// Tells the window manager that `window` belongs to `owner`
// (WM_TRANSIENT_FOR), so that it keeps `window` above `owner` however
// `owner` is raised, a click on its title bar too; null `owner`: to no
// window. Qt tells the window manager of a transient parent only for
// dialogs and tool windows. Nothing happens off X11. User-interface thread
// only.
void TellTransientFor(QWindow& window, const QWindow* owner);

}  // namespace captrix
