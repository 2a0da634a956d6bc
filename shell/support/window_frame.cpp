#include "shell/support/window_frame.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "shell/support/window_place_x11.h"

namespace captrix {
namespace {

// Qt's copy of the window manager's frame: null while the window is not
// framed.
QMargins QtFrame(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (handle == nullptr) {
    return {};
  }
  const QMargins margins = handle->frameMargins();
  return IsWindowManagerFrame(margins) ? margins : QMargins();
}

QMargins OwnFrame(const QWidget& window) {
  const QMargins margins = QtFrame(window);
  if (margins.isNull()) {
    return {};
  }
  // Framed: the window manager's own word on the frame, where it gives it.
  const std::optional<QMargins> told = FrameExtentsOf(*window.windowHandle());
  return told && IsWindowManagerFrame(*told) && !told->isNull() ? *told : margins;
}

// The outer top-left corner a window not yet framed was asked to take, and
// where Qt then held its client area. Once the window is framed, Qt keeps
// that client place, which the frame put around it has made wrong, until
// the window system reports where the framed window stands (or anyone
// moves it): while it is unchanged, the window stands where it was asked.
constexpr char kAskedPlace[] = "captrixOuterPlaceAsked";
constexpr char kAskedClientPlace[] = "captrixClientPlaceAsked";

std::optional<QPoint> AskedPlace(const QWidget& window) {
  const QVariant asked = window.property(kAskedPlace);
  if (!asked.isValid() ||
      window.property(kAskedClientPlace).toPoint() != window.geometry().topLeft()) {
    return std::nullopt;
  }
  return asked.toPoint();
}

void RememberAskedPlace(QWidget& window, QPoint outer) {
  window.setProperty(kAskedPlace, outer);
  window.setProperty(kAskedClientPlace, window.geometry().topLeft());
}

// Gives a shown window's client area the rectangle `wanted`, `frame`
// around it. Qt drops a geometry equal to its copy of where the window
// stands, which may be stale (a late report of a place asked for earlier):
// the X server, where the window really is, would never hear of it, and is
// asked straight.
void SetClientGeometry(QWidget& window, const QRect& wanted, const QMargins& frame) {
  if (const QWindow* handle = window.windowHandle();
      handle != nullptr && window.isVisible() && window.geometry() == wanted) {
    if (const std::optional<QPoint> there = ClientPlaceOnScreen(*handle);
        there && *there != wanted.topLeft()) {
      AskClientPlace(*handle, wanted.topLeft(), frame);
    }
    return;
  }
  window.setGeometry(wanted);
}

// A window not framed that the window manager places by its client area:
// whatever place it is given, the window manager keeps the client area
// there and puts the frame above and left of it. The client area goes
// where the frame, as another of the program's windows has it, leaves it.
void PlaceClientInStandInFrame(QWidget& window, QPoint outer, QSize size) {
  SettleSize(window);
  const QMargins frame = FrameMarginsOf(window);
  SetClientGeometry(window, QRect(outer + QPoint(frame.left(), frame.top()), size), frame);
  RememberAskedPlace(window, outer);
}

}  // namespace

bool IsWindowManagerFrame(const QMargins& margins) {
  if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0) {
    return false;
  }
  return margins.isNull() || margins.left() > 0 || margins.top() > 0;
}

bool IsFramed(const QWidget& window) {
  return !QtFrame(window).isNull();
}

QMargins FrameMarginsOf(const QWidget& window) {
  if (IsFramed(window)) {
    return OwnFrame(window);
  }
  // Every framed window of the program has the same title bar and border
  // under one window manager; the tallest stands in, should they differ.
  QMargins stand_in;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == &window || !other->isVisible()) {
      continue;
    }
    if (const QMargins frame = OwnFrame(*other); frame.top() > stand_in.top()) {
      stand_in = frame;
    }
  }
  return stand_in;
}

QRect OuterRectOf(const QWidget& window) {
  if (IsFramed(window)) {
    const QMargins frame = OwnFrame(window);
    if (const std::optional<QPoint> asked = AskedPlace(window)) {
      return QRect(*asked, window.size().grownBy(frame));
    }
    // From the native window's frame: the widget's copy of it may lag.
    return window.geometry().marginsAdded(frame);
  }
  // Not framed: where MoveOuterTo asked the frame to go, else pos().
  const QMargins frame = FrameMarginsOf(window);
  return QRect(AskedPlace(window).value_or(window.pos()), window.size().grownBy(frame));
}

QRect StandingRectOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (handle == nullptr || !window.isVisible() || !IsFramed(window)) {
    return OuterRectOf(window);
  }
  const std::optional<QPoint> client = ClientPlaceOnScreen(*handle);
  if (!client) {
    return OuterRectOf(window);
  }
  const QMargins frame = OwnFrame(window);
  return QRect(*client - QPoint(frame.left(), frame.top()), window.size().grownBy(frame));
}

void SettleSize(QWidget& window) {
  window.ensurePolished();
  if (QLayout* layout = window.layout()) {
    layout->activate();
  }
}

void ShowMinimizedFromTheStart(QWidget& window) {
  if (!window.testAttribute(Qt::WA_Resized)) {
    window.adjustSize();  // as showing would size it
  }
  window.winId();  // the native window made at that size
  window.showMinimized();
}

void MoveOuterTo(QWidget& window, QPoint outer) {
  if (IsFramed(window)) {
    const QMargins frame = OwnFrame(window);
    SetClientGeometry(window, QRect(outer + QPoint(frame.left(), frame.top()), window.size()),
                      frame);
    return;
  }
  // A window shown before and hidden again keeps the way Qt made it to be
  // placed: by its client area, where asking for the frame's place would
  // put the client area there instead.
  if (const QWindow* handle = window.windowHandle();
      handle != nullptr && PlacedByClientArea(*handle)) {
    PlaceClientInStandInFrame(window, outer, window.size());
    return;
  }
  // Not framed yet: QWidget::move asks for the frame at `outer`, which a
  // native window already made must be told as well. Its size is made final
  // first: a size that changes before the window appears would make Qt place
  // it by its client area after all.
  SettleSize(window);
  window.move(outer);
  if (QWindow* handle = window.windowHandle()) {
    handle->setFramePosition(outer);
  }
  RememberAskedPlace(window, outer);
}

void MoveOuterToAsShown(QWidget& window, QPoint outer) {
  MoveOuterToAsShown(window, outer, window.size());
}

void MoveOuterToAsShown(QWidget& window, QPoint outer, QSize size) {
  QWindow* handle = window.windowHandle();
  if (IsFramed(window)) {
    const QMargins frame = OwnFrame(window);
    SetClientGeometry(window, QRect(outer + QPoint(frame.left(), frame.top()), size), frame);
    return;
  }
  if (handle == nullptr || !PlacedByClientArea(*handle)) {
    window.resize(size);
    MoveOuterTo(window, outer);
    return;
  }
  PlaceClientInStandInFrame(window, outer, size);
}

void SetOuterRect(QWidget& window, const QRect& outer) {
  const QMargins frame = FrameMarginsOf(window);
  window.resize(outer.size().shrunkBy(frame).expandedTo(QSize(1, 1)));
  MoveOuterTo(window, outer.topLeft());
}

bool FramingWatch::JustFramed(const QWidget& window, const QEvent& event) {
  if (framed_) {
    return false;
  }
  // The window manager frames a window before it maps it: the frame is
  // known by the first paint after the window appears, or by the move of
  // its client area into the frame. Until the window system reports that
  // move, the window stands where it was asked to (AskedPlace).
  switch (event.type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Paint:
    case QEvent::WindowActivate:
      framed_ = IsFramed(window);
      return framed_;
    default:
      return false;
  }
}

}  // namespace captrix
