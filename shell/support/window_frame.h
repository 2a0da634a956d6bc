#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QEvent;
class QWidget;

namespace captrix {

// Top-level windows placed by their outer rectangle, the frame the window
// manager puts around them included: the places the program stores,
// restores and keeps on the screen are outer rectangles. A window's own
// frame is known only once the window manager has framed it; before that
// the frame of another framed window of the program stands in for it.
// User-interface thread only.

// Whether `margins`, as Qt reports a window's frame, are a frame the
// window manager put around it: none is negative, and one with a right or
// bottom edge has its title bar or left edge too. A window the window
// manager does not frame at the moment (withdrawn once closed, its frame
// gone) gets margins Qt works out against its own size on the X server,
// which may be anything while a resize is under way.
bool IsWindowManagerFrame(const QMargins& margins);

// The window's frame: its own once framed, else the largest frame of the
// program's shown windows, else none (no window manager, or none framed
// yet).
QMargins FrameMarginsOf(const QWidget& window);

// Whether the window manager has framed the window.
bool IsFramed(const QWidget& window);

// The window's outer rectangle where it stands or, not yet framed, where
// it is to appear. Framed before the window system has reported where, it
// stands where MoveOuterTo asked it to be.
QRect OuterRectOf(const QWidget& window);

// The outer rectangle of a window shown, framed, where the X server has
// it now: Qt's copy of where a window stands may lag, and may keep for
// good a place reported for an earlier request, one or two pixels off
// where the window manager finally put it. Else OuterRectOf. For placing
// one window beside others already shown.
QRect StandingRectOf(const QWidget& window);

// Polishes the window and lays it out, so that its size is the one it
// will appear with.
void SettleSize(QWidget& window);

// Shows a window not shown before as minimised from its first appearance:
// the window manager maps it as an icon, and never makes it the active
// window. Qt's X11 platform forgets the minimised state when the first show
// also resizes the native window, and maps it normal: the native window is
// made at the size it will have first.
void ShowMinimizedFromTheStart(QWidget& window);

// Moves the window so that its outer top-left corner comes to `outer`.
// Before the window is framed the window manager is told that the place
// is the frame's, so that it puts the frame there; a window it places by
// its client area (one shown before and hidden again) is placed as
// MoveOuterToAsShown places it.
void MoveOuterTo(QWidget& window, QPoint outer);

// As MoveOuterTo, for a window already made and shown or showing: one the
// window manager places by its client area (Qt made it so) and has not
// framed yet gets its client area where the frame FrameMarginsOf gives
// leaves it, so that it comes up where asked rather than a title bar
// higher.
void MoveOuterToAsShown(QWidget& window, QPoint outer);
// As above, the window's client area given `size` with the place in one
// request: Qt's copy of its size may be one reported late for an earlier
// request, and a size and a place asked one after the other would take it
// for a moment to the place Qt's copy holds.
void MoveOuterToAsShown(QWidget& window, QPoint outer, QSize size);

// Moves and sizes the window so that its outer rectangle becomes `outer`.
void SetOuterRect(QWidget& window, const QRect& outer);

// Tells a window placed before its frame was known when the window manager
// has framed it, so that it can place itself again with its own frame.
class FramingWatch {
 public:
  // True once: for the first of the window's events after which it is
  // framed.
  bool JustFramed(const QWidget& window, const QEvent& event);

 private:
  bool framed_ = false;
};

}  // namespace captrix
