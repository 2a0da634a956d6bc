// The region window's mouse and keyboard editing: its events forwarded to
// the drag machine (region_drag_input.h), what the machine asks of the
// window, the context menus and the keys.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <optional>
#include <utility>

#include "document/manager/object_manager.h"
#include "document/tree/graphic_object_node.h"
#include "editor/canvas/region_frame_link.h"
#include "editor/canvas/region_window.h"
#include "editor/canvas/region_window_list.h"
#include "editor/canvas/zoom_steps.h"
#include "editor/editing/cursor_modes.h"
#include "editor/input/key_translation.h"
#include "editor/menus/node_menus.h"
#include "editor/menus/region_menu.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "platform/services/ui_hooks.h"
#include "resources/command_ids.h"
#include "shell/application/captrix_app.h"
#include "shell/commands/command_catalogue.h"
#include "shell/commands/command_router.h"
#include "shell/frame/main_frame.h"
#include "shell/support/resource_cursor.h"

namespace captrix {
namespace {

// Only Ctrl and Shift reach the drag machine; any other modifier is dropped.
DragKeys KeysOf(Qt::KeyboardModifiers keys) {
  return DragKeys{keys.testFlag(Qt::ControlModifier), keys.testFlag(Qt::ShiftModifier)};
}

// Qt's fractional position, relative to this window, is rounded to whole view pixels.
Point ViewPointOf(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  return Point{at.x(), at.y()};
}

// The arrow key's step, or none for another key.
std::optional<Point> ArrowStep(int key) {
  // Each step is one pixel; keyPressEvent multiplies it by the auto-repeat count.
  switch (key) {
    case Qt::Key_Left:
      return Point{-1, 0};
    case Qt::Key_Right:
      return Point{1, 0};
    case Qt::Key_Up:
      return Point{0, -1};
    case Qt::Key_Down:
      return Point{0, 1};
    default:
      return std::nullopt;
  }
}

// The region window under the pointer, or null.
TTreeRegionWindow* RegionWindowUnderPointer() {
  // Walks from the widget under the global pointer up through its parents, so a child widget
  // inside a region window still finds that window; the innermost listed window wins.
  for (QWidget* widget = QApplication::widgetAt(QCursor::pos()); widget != nullptr;
       widget = widget->parentWidget()) {
    for (TTreeRegionWindow* window : RegionWindowList()) {
      if (window == widget) {
        return window;
      }
    }
  }
  // Null when the pointer is over no widget of the application, or over none inside a listed
  // region window.
  return nullptr;
}

}  // namespace

// --- Qt's events -----------------------------------------------------------------------

void TTreeRegionWindow::mousePressEvent(QMouseEvent* event) {
  // Recorded before the press reaches the machine, so that NudgeDrag steps from the last position
  // seen.
  last_drag_view_ = ViewPointOf(*event);
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
    if (frame_ != nullptr) {
      frame_->BringToTop();
    }
  }
  // Other buttons reach the drag machine not at all.
  if (event->button() == Qt::LeftButton) {
    drag_.LeftDown(KeysOf(event->modifiers()), ViewPointOf(*event));
  } else if (event->button() == Qt::RightButton) {
    drag_.RightDown(KeysOf(event->modifiers()), ViewPointOf(*event));
  }
}

void TTreeRegionWindow::mouseMoveEvent(QMouseEvent* event) {
  // Keeps the base point for arrow-key nudges current.
  last_drag_view_ = ViewPointOf(*event);
  drag_.Move(KeysOf(event->modifiers()), ViewPointOf(*event));
}

void TTreeRegionWindow::mouseReleaseEvent(QMouseEvent* event) {
  const Point view = ViewPointOf(*event);
  if (event->button() == Qt::LeftButton) {
    drag_.LeftUp(KeysOf(event->modifiers()), view);
  } else if (event->button() == Qt::RightButton && drag_.RightUp()) {
    const std::unique_ptr<QMenu> menu = BuildPopupMenu(ToRegionPoint(view));
    if (menu != nullptr) {
      // exec blocks in a nested event loop until the menu closes.
      menu->exec(mapToGlobal(QPoint(view.x, view.y)));
    }
    // The pointer and the modifiers may have changed while the menu was open, so the cursor is
    // computed from where the pointer is now, not from the release point.
    RefreshCursorAt(event->modifiers(), PointerInView());
  }
}

void TTreeRegionWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click means the double click alone.
  if (event->button() == Qt::LeftButton) {
    // The second right press of a double click reaches neither RightDown nor anything else.
    drag_.DoubleClick(ViewPointOf(*event));
  }
}

void TTreeRegionWindow::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  drag_.PointerLeft();
}

void TTreeRegionWindow::keyPressEvent(QKeyEvent* event) {
  // The cursor follows the modifiers at once, before the key is handled, for example when Ctrl is
  // pressed with the zoom tool.
  RefreshCursorAt(event->modifiers(), PointerInView());
  const int key = event->key();
  if (ZoomTool()) {
    // Under the zoom tool only Ctrl is handled; any other key takes QWidget's default path.
    if (key != Qt::Key_Control) {
      QWidget::keyPressEvent(event);
      return;
    }
    // Over this window's visible part, Ctrl goes to this machine. Otherwise it is sent to the
    // region window under the pointer. The check against this window is required: sending the
    // event here again would re-enter this branch without end.
    if (PointerOverVisiblePart()) {
      drag_.ZoomCtrlDown(KeysOf(event->modifiers()));
    } else if (TTreeRegionWindow* other = RegionWindowUnderPointer();
               other != nullptr && other != this) {
      QCoreApplication::sendEvent(other, event);
    }
    return;
  }
  const std::optional<Point> step = ArrowStep(key);
  // count() is the number of key repeats folded into one event, at least 1; three folded Left
  // presses give dx = -3.
  if (drag_.TakesArrowSteps() && step) {
    const int repeat = std::max(event->count(), 1);
    NudgeDrag(step->x * repeat, step->y * repeat, event->modifiers());
    return;
  }
  // An accelerator's key that reaches the window is that of a greyed
  // command (a zoom key at its limit): it does nothing, and types nothing.
  if (IsAcceleratorKey(event->keyCombination())) {
    return;
  }
  // A text box being edited takes the key first; only a key it leaves is treated as Delete or
  // beeped.
  if (TypeKeyIntoText(ObjectManager(), *event)) {
    return;
  }
  // Delete runs the delete-objects command. Any other key left over beeps, except a bare Shift or
  // Ctrl press, which only changes the cursor.
  if (key == Qt::Key_Delete) {
    Commands().Run(cmd::kDeleteObjects);
  } else if (key != Qt::Key_Shift && key != Qt::Key_Control) {
    Ui().Beep(kBeepExclamation);
  }
}

void TTreeRegionWindow::inputMethodEvent(QInputMethodEvent* event) {
  // An empty commit, or one the text box does not take, goes to QWidget's default handling.
  if (event->commitString().isEmpty() || !CommitTextIntoText(ObjectManager(), *event)) {
    QWidget::inputMethodEvent(event);
  }
}

void TTreeRegionWindow::keyReleaseEvent(QKeyEvent* event) {
  RefreshCursorAt(event->modifiers(), PointerInView());
  // Outside the zoom tool, and for keys other than Ctrl, the release takes the default path.
  if (!ZoomTool() || event->key() != Qt::Key_Control) {
    QWidget::keyReleaseEvent(event);
    return;
  }
  // When the machine does not take the Ctrl release, it goes to the region window under the
  // pointer, as the press did; the check against this window prevents re-entry.
  if (drag_.ZoomCtrlUp(KeysOf(event->modifiers()))) {
    return;
  }
  if (TTreeRegionWindow* other = RegionWindowUnderPointer(); other != nullptr && other != this) {
    QCoreApplication::sendEvent(other, event);
  }
}

// --- Cursor modes and hints ------------------------------------------------------------

std::int32_t TTreeRegionWindow::SetCursorMode(std::int32_t mode, Qt::KeyboardModifiers keys) {
  return drag_.SetCursorMode(mode, KeysOf(keys));
}

TTreeObject* TTreeRegionWindow::RefreshCursorAt(Qt::KeyboardModifiers keys, Point view) {
  return drag_.RefreshCursorAt(KeysOf(keys), view);
}

Point TTreeRegionWindow::PointerInView() const {
  // The global pointer position in this window's coordinates; it may lie outside the window.
  const QPoint at = mapFromGlobal(QCursor::pos());
  return Point{at.x(), at.y()};
}

bool TTreeRegionWindow::PointerOverVisiblePart() const {
  // visibleRegion leaves out the parts clipped by a parent or covered by siblings, so a pointer
  // over a covered part does not count.
  return visibleRegion().contains(mapFromGlobal(QCursor::pos()));
}

// --- Context menus ---------------------------------------------------------------------

std::unique_ptr<QMenu> TTreeRegionWindow::BuildPopupMenu(Point point) {
  // Without an application, main window or router there is no menu, and the caller shows nothing.
  CommandRouter* router = Router();
  if (router == nullptr) {
    return nullptr;
  }
  // A selected text box under the point gets the text box menu, and another selected item gets its
  // node menu when one is built. An unselected item, no item, or an item without a menu gets the
  // region window's general menu.
  TTreeObject* item = ObjectManager().SelectedItemAt(point);
  if (item != nullptr && item->HasFlags(tree_flag::kSelected)) {
    if (const TTreePageObject* box = AsTextBoxNode(item); box != nullptr) {
      return BuildTextBoxPopupMenu(*box, point, *router);
    }
    if (std::unique_ptr<QMenu> menu = BuildNodePopupMenu(*item, *router); menu != nullptr) {
      return menu;
    }
  }
  return BuildCommandMenu(RegionWindowMenuItems(), *router);
}

// --- Drags ---------------------------------------------------------------------------

void TTreeRegionWindow::BeginCreateMode(std::int32_t type, std::string symbol_file) {
  // The modifiers held at this moment go to the machine along with the type.
  drag_.BeginCreateMode(type, std::move(symbol_file), KeysOf(QGuiApplication::keyboardModifiers()));
}

void TTreeRegionWindow::CancelDrag() {
  drag_.Cancel();
}

void TTreeRegionWindow::NudgeDrag(std::int32_t dx, std::int32_t dy, Qt::KeyboardModifiers keys) {
  // The guard holds for every caller of NudgeDrag, not only for keyPressEvent.
  if (!drag_.TakesArrowSteps()) {
    return;
  }
  // The pointer goes along where the platform lets it; the step is given
  // to the drag here, so that it counts where it does not.
  QCursor::setPos(QCursor::pos() + QPoint(dx, dy));
  // The drag point advances from last_drag_view_, not from the pointer: from (10,20) with dx = -3
  // it becomes (7,20), whether or not setPos moved the pointer.
  last_drag_view_ = Point{last_drag_view_.x + dx, last_drag_view_.y + dy};
  drag_.Move(KeysOf(keys), last_drag_view_);
}

// --- What the drag machine asks of the window ------------------------------------------

bool TTreeRegionWindow::ZoomTool() const {
  return ToolMode() == tool_mode::kZoom;
}

void TTreeRegionWindow::ChooseEditTool() {
  if (CommandRouter* router = Router(); router != nullptr) {
    router->Dispatch(cmd::kEditMode);
  }
  // The tool mode changes even when there is no router to tell.
  SetToolMode(tool_mode::kEdit);
}

void TTreeRegionWindow::InvertRubber(const Rect& rect) {
  // The rubber rectangle arrives in region pixels and is drawn in view pixels.
  const Rect view = zoom_.ToView(rect);
  // With both sides over 1 the four bands never overlap. A rectangle 1 pixel high would invert its
  // top and bottom rows twice, and the outline would cancel out.
  if (view.Width() > 1 && view.Height() > 1) {
    // A one-pixel XOR outline; drawing it again takes it away.
    overlay_.InvertRect(Rect{view.left, view.top, view.right, view.top + 1});
    overlay_.InvertRect(Rect{view.left, view.bottom - 1, view.right, view.bottom});
    overlay_.InvertRect(Rect{view.left, view.top + 1, view.left + 1, view.bottom - 1});
    overlay_.InvertRect(Rect{view.right - 1, view.top + 1, view.right, view.bottom - 1});
  }
}

void TTreeRegionWindow::ShowCursorOf(std::int32_t mode) {
  // The window's cursor; Qt shows it while the pointer is over the window.
  setCursor(CursorOf(CursorOfMode(mode)));
}

void TTreeRegionWindow::ZoomToRect(const Rect& view) {
  // The dragged rectangle comes in view pixels. At 2:1, view (20,40)-(60,80) is region
  // (10,20)-(30,40), with centre (20,30) and focus (40,60).
  const Rect region = zoom_.ToRegion(view);
  const Point centre{(region.left + region.right) / 2, (region.top + region.bottom) / 2};
  const Point focus = zoom_.ToView(centre);
  // The client is the scroll host's viewport when there is one, otherwise the window itself.
  const QSize client = host_ != nullptr ? host_->viewport()->size() : size();
  const std::optional<std::int32_t> factor =
      ZoomFactorForRect(region.Width(), region.Height(), client.width(), client.height());
  // A rectangle too small to fit a factor to zooms in by two instead.
  if (!factor) {
    ZoomTo(ZoomInByTwo(zoom_), focus);
    return;
  }
  // Nothing changes when the view already magnifies at least as much as the fitted factor: a
  // 100×50 region in an 800×600 client fits 8, so only zooms below 8:1 change.
  if (zoom_.zoom_in && zoom_.factor >= *factor) {
    return;
  }
  ZoomTo(RegionZoom::Clamped(*factor, true), focus);
}

void TTreeRegionWindow::ZoomTo(const RegionZoom& zoom, Point focus) {
  SetZoom(zoom.factor, zoom.zoom_in, focus, false);
  // The cursor is refreshed because the zoom cursors depend on whether the new zoom is at a limit.
  RefreshCursorAt(QGuiApplication::keyboardModifiers(), PointerInView());
}

Point TTreeRegionWindow::ClientCentre() const {
  if (host_ == nullptr) {
    return Point{width() / 2, height() / 2};
  }
  const QSize client = host_->viewport()->size();
  // The viewport's centre, in this window's coordinates: with a viewport 600 wide and the window
  // at x = -300 in its parent, the result is 300 + 300 = 600.
  return Point{client.width() / 2 - x(), client.height() / 2 - y()};
}

// --- Routing ---------------------------------------------------------------------------

CommandRouter* TTreeRegionWindow::Router() const {
  // Null when any link is missing: no application, no main window.
  const CaptrixApp* application = Application();
  TMainFrame* main = application != nullptr ? application->MainWindow() : nullptr;
  return main != nullptr ? &main->Router() : nullptr;
}

}  // namespace captrix
