#pragma once

class QWidget;
class QWindow;

namespace captrix {

// A window owned by another (a dialog, a message box, a tool window, the
// help: its transient parent) stays above it and, were that one modal,
// usable beside it. Qt and the window manager follow a window's owners up
// to the last one, so no window may own a window that owns it, however far
// up: they would search forever. User-interface thread only.

// The top-level widget whose native window is `window`; null for none.
QWidget* TopLevelOf(const QWindow* window);

// The window that owns `window`: its native window's transient parent,
// else the window of its parent widget (which Qt makes its transient
// parent when it makes the native window); null for none.
QWidget* OwnerOf(const QWidget& window);

// Whether `window` is `owner`, or is owned by it, however far up.
bool IsOwnedBy(const QWidget& window, const QWidget& owner);

// `wanted` as the owner `window` may take: null where `wanted` is `window`
// or is owned by it.
QWidget* OwnerWithoutLoop(const QWidget& window, QWidget* wanted);

// Raises `owner`, and where no window manager keeps the windows it owns
// above it (it is not framed), the windows it owns too, however far down,
// in the order they stood: a raised main window would otherwise hide its
// dialogs, the modal one that takes the input among them.
void RaiseWithOwnedWindows(QWidget& owner);

// Marks `window` as one that owns no window: it stands for a program of
// its own, as the help does, which the program's windows never belong to.
void OwnNoWindows(QWidget& window);

// The window a window made now belongs to when it is given none: the
// active window or, where that is one that owns none or is owned by one
// (the help, or a window of it), the window that one stays above, while
// shown. Null for none.
QWidget* ActiveOwner();

}  // namespace captrix
