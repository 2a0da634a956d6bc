// The region window's mouse and keyboard editing: one drag machine over
// band selection, moving, sizing, creating, zooming and text selection,
// the cursor modes with their hints, and the keys.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <cstdlib>

#include "document/commands/object_names.h"
#include "document/manager/object_manager.h"
#include "document/tree/band_selection.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "document/tree/selection_frame.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "editor/canvas/region_frame_link.h"
#include "editor/canvas/region_window.h"
#include "editor/canvas/region_window_list.h"
#include "editor/canvas/zoom_steps.h"
#include "editor/editing/cursor_modes.h"
#include "editor/editing/drag_geometry.h"
#include "editor/input/key_translation.h"
#include "editor/menus/node_menus.h"
#include "editor/menus/region_menu.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "engine/support/status_text.h"
#include "platform/services/ui_hooks.h"
#include "resources/command_ids.h"
#include "shell/application/captrix_app.h"
#include "shell/commands/command_actions.h"
#include "shell/commands/command_router.h"
#include "shell/frame/main_frame.h"
#include "shell/support/resource_cursor.h"

namespace captrix {
namespace {

// The undo store's pending flags while a drag changes the document: the
// drag's first step brings the other half, so a drag takes one snapshot.
constexpr std::uint32_t kDragPending = undo_flag::kSecondHalf;
// The longest item path a hint shows.
constexpr std::size_t kMaxHintPath = 256;

bool Ctrl(Qt::KeyboardModifiers keys) {
  return keys.testFlag(Qt::ControlModifier);
}

bool InZoomMode() {
  return ToolMode() == 1;
}

Point ViewPointOf(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  return Point{at.x(), at.y()};
}

Rect Spanning(Point a, Point b) {
  return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Ctrl toggles, Shift takes the range, a plain click the item alone.
int SelectModeForKeys(Qt::KeyboardModifiers keys) {
  if (Ctrl(keys)) {
    return select_mode::kToggle;
  }
  return keys.testFlag(Qt::ShiftModifier) ? select_mode::kRange : select_mode::kOnly;
}

// The arrow key's step, or none for another key.
std::optional<Point> ArrowStep(int key) {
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

// `node` as a text box node, or null.
TTreePageObject* AsTextBoxNode(TTreeObject* node) {
  return node != nullptr && node->IsA(classes::TTreePageObject)
             ? static_cast<TTreePageObject*>(node)
             : nullptr;
}

// Whether `item` is still a node of the tree; the pointer is only compared,
// never followed, so an item an undo took away meanwhile is safe to ask of.
bool InTree(const TTreeObjectManager& objects, const TTreeObject* item) {
  for (const TTreeObject* node = objects.Root(); node != nullptr; node = objects.NextInTree(node)) {
    if (node == item) {
      return true;
    }
  }
  return false;
}

// The region window under the pointer, or null.
TTreeRegionWindow* RegionWindowUnderPointer() {
  for (QWidget* widget = QApplication::widgetAt(QCursor::pos()); widget != nullptr;
       widget = widget->parentWidget()) {
    for (TTreeRegionWindow* window : RegionWindowList()) {
      if (window == widget) {
        return window;
      }
    }
  }
  return nullptr;
}

}  // namespace

// --- Qt's events -----------------------------------------------------------------------

void TTreeRegionWindow::mousePressEvent(QMouseEvent* event) {
  last_drag_view_ = ViewPointOf(*event);
  if (event->button() == Qt::LeftButton) {
    EvLButtonDown(event->modifiers(), ViewPointOf(*event));
  } else if (event->button() == Qt::RightButton) {
    EvRButtonDown(event->modifiers(), ViewPointOf(*event));
  }
  RefreshCommandStates();
}

void TTreeRegionWindow::mouseMoveEvent(QMouseEvent* event) {
  last_drag_view_ = ViewPointOf(*event);
  EvMouseMove(event->modifiers(), ViewPointOf(*event));
}

void TTreeRegionWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    EvLButtonUp(event->modifiers(), ViewPointOf(*event));
  } else if (event->button() == Qt::RightButton) {
    EvRButtonUp(event->modifiers(), ViewPointOf(*event));
  }
  RefreshCommandStates();
}

void TTreeRegionWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click means the double click alone.
  if (event->button() == Qt::LeftButton) {
    EvLButtonDblClk(event->modifiers(), ViewPointOf(*event));
    RefreshCommandStates();
  }
}

void TTreeRegionWindow::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (drag_state_ == drag_state::kIdle && cursor_mode_ != cursor_mode::kNothing) {
    ClearStatusText();
  }
}

void TTreeRegionWindow::keyPressEvent(QKeyEvent* event) {
  RefreshCursorAt(event->modifiers(), PointerInView());
  const int key = event->key();
  if (InZoomMode()) {
    if (key != Qt::Key_Control) {
      QWidget::keyPressEvent(event);
      return;
    }
    if (PointerOverVisiblePart()) {
      if (!ctrl_zoom_cursor_) {
        SetCursorMode(ToggleZoomCursor(cursor_mode_, zoom_), event->modifiers());
        ctrl_zoom_cursor_ = true;
      }
    } else if (TTreeRegionWindow* other = RegionWindowUnderPointer();
               other != nullptr && other != this) {
      QCoreApplication::sendEvent(other, event);
    }
    return;
  }
  const std::optional<Point> step = ArrowStep(key);
  if ((drag_state_ == drag_state::kMove || drag_state_ == drag_state::kSize) && step) {
    const int repeat = std::max(event->count(), 1);
    NudgeDrag(step->x * repeat, step->y * repeat, event->modifiers());
    return;
  }
  if (TypeKeyIntoText(ObjectManager(), *event)) {
    RefreshCommandStates();
    return;
  }
  if (key == Qt::Key_Delete) {
    Commands().Run(cmd::kDeleteObjects);
    RefreshCommandStates();
  } else if (key != Qt::Key_Shift && key != Qt::Key_Control) {
    Ui().Beep(kBeepExclamation);
  }
}

void TTreeRegionWindow::keyReleaseEvent(QKeyEvent* event) {
  RefreshCursorAt(event->modifiers(), PointerInView());
  if (!InZoomMode() || event->key() != Qt::Key_Control) {
    QWidget::keyReleaseEvent(event);
    return;
  }
  if (ctrl_zoom_cursor_) {
    SetCursorMode(ToggleZoomCursor(cursor_mode_, zoom_), event->modifiers());
    ctrl_zoom_cursor_ = false;
  } else if (TTreeRegionWindow* other = RegionWindowUnderPointer();
             other != nullptr && other != this) {
    QCoreApplication::sendEvent(other, event);
  }
}

// --- Cursor modes and hints ------------------------------------------------------------

std::int32_t TTreeRegionWindow::SetCursorMode(std::int32_t mode, Qt::KeyboardModifiers keys) {
  const std::int32_t old = cursor_mode_;
  cursor_mode_ = KnownCursorMode(mode);
  // The window's cursor; Qt shows it while the pointer is over the window.
  setCursor(CursorOf(CursorOfMode(cursor_mode_)));
  if (cursor_mode_ != old) {
    ShowHoverHelp(keys);
  }
  return old;
}

TTreeObject* TTreeRegionWindow::RefreshCursorAt(Qt::KeyboardModifiers keys, Point view) {
  if (drag_state_ != drag_state::kIdle) {
    return nullptr;
  }
  TTreeObject* const old_hover = hover_item_;
  hover_item_ = nullptr;
  hover_item_type_ = 0;
  ctrl_zoom_cursor_ = Ctrl(keys);
  std::int32_t mode = cursor_mode::kNothing;
  if (InZoomMode()) {
    mode = ZoomCursorMode(zoom_, Ctrl(keys));
  } else if (TTreeGGroup* root = ObjectManager().GraphicRoot(); root != nullptr) {
    TTreeObject* item = root->HitTest(view, mode);
    if (item != nullptr && ObjectManager().Contains(item)) {
      SetHoverItem(item);
    }
  }
  const bool hover_changed = hover_item_ != old_hover;
  if (mode != cursor_mode_) {
    SetCursorMode(mode, keys);
  } else if (hover_changed) {
    ShowHoverHelp(keys);
  }
  return hover_item_;
}

void TTreeRegionWindow::SetHoverItem(TTreeObject* item) {
  hover_item_ = item;
  hover_item_type_ = ObjectManager().GetItemType(item);
}

void TTreeRegionWindow::ShowHoverHelp(Qt::KeyboardModifiers keys) {
  const int hint = HintOfMode(cursor_mode_, zoom_.zoom_in, Ctrl(keys));
  if (hint == 0) {
    ClearStatusText();
    return;
  }
  if (cursor_mode_ == cursor_mode::kCreate) {
    SetStatusText(LoadResString(hint), std::string(BaseName(create_type_)));
    return;
  }
  const std::string path = InTree(ObjectManager(), hover_item_)
                               ? ObjectManager().GetItemPath(hover_item_, kMaxHintPath)
                               : std::string();
  SetStatusText(LoadResString(hint), path, path);
}

Point TTreeRegionWindow::PointerInView() const {
  const QPoint at = mapFromGlobal(QCursor::pos());
  return Point{at.x(), at.y()};
}

bool TTreeRegionWindow::PointerOverVisiblePart() const {
  return visibleRegion().contains(mapFromGlobal(QCursor::pos()));
}

// --- The buttons -----------------------------------------------------------------------

void TTreeRegionWindow::EvLButtonDown(Qt::KeyboardModifiers keys, Point view) {
  if (frame_ != nullptr) {
    frame_->BringToTop();
  }
  const Point point = ToRegionPoint(view);
  switch (drag_state_) {
    case drag_state::kBand:
      EndBandSelect();
      break;
    case drag_state::kMove:
      EndMoveDrag();
      break;
    case drag_state::kSize:
      EndSizeDrag();
      break;
    default:
      break;
  }
  if (InZoomMode()) {
    BeginZoomDrag(keys, point);
    return;
  }
  if (drag_state_ == drag_state::kCreate) {
    BeginCreateDrag(point);
    return;
  }
  RefreshCursorAt(keys, view);
  TTreeObjectManager& objects = ObjectManager();
  if (cursor_mode_ == cursor_mode::kMove) {
    BeginMoveDrag(point);
    return;
  }
  if (hit_code::IsHandle(cursor_mode_) && hover_item_ != nullptr) {
    BeginSizeDrag(hover_item_);
    return;
  }
  TTreeObject* item = objects.SelectableItem(hover_item_);
  if (item == nullptr) {
    BeginBandSelect(keys, point);
    return;
  }
  int mode = SelectModeForKeys(keys);
  if (mode == select_mode::kRange) {
    mode = select_mode::kAdd;
  }
  objects.Select(item, mode);
  if (item->HasFlags(tree_flag::kSelected)) {
    objects.SetFocus(item, true, true);
  }
  const TTreeObject* focus = objects.Focus();
  if (objects.IsPageObjectFocused() && focus != nullptr && focus->HasFlags(tree_flag::kSelected)) {
    drag_state_ = drag_state::kText;
    AsTextBoxNode(objects.Focus())->SetCaretAt(point.x, point.y);
  }
  RefreshCursorAt(keys, view);
}

void TTreeRegionWindow::EvMouseMove(Qt::KeyboardModifiers keys, Point view) {
  const Point point = ToRegionPoint(view);
  if (drag_state_ == drag_state::kBand) {
    UpdateBandSelect(point, Ctrl(keys) ? select_mode::kToggle : select_mode::kAdd);
  } else if (drag_state_ == drag_state::kCreate) {
    UpdateCreateDrag(keys, point);
  } else if (InZoomMode()) {
    UpdateZoomDrag(point);
    RefreshCursorAt(keys, view);
  } else if (drag_state_ == drag_state::kMove) {
    UpdateMoveDrag(keys, point);
  } else if (drag_state_ == drag_state::kSize) {
    UpdateSizeDrag(keys, point);
  } else if (drag_state_ == drag_state::kText) {
    if (TTreePageObject* box = AsTextBoxNode(ObjectManager().Focus()); box != nullptr) {
      box->DragSelectionTo(point.x, point.y);
    }
  } else {
    RefreshCursorAt(keys, view);
  }
}

void TTreeRegionWindow::EvLButtonUp(Qt::KeyboardModifiers keys, Point view) {
  if (drag_state_ == drag_state::kBand) {
    EndBandSelect();
  } else if (drag_state_ == drag_state::kMove) {
    EndMoveDrag();
  } else if (InZoomMode()) {
    EndZoomDrag();
  } else if (drag_state_ == drag_state::kCreate) {
    EndCreateDrag();
  } else if (drag_state_ == drag_state::kSize) {
    EndSizeDrag();
  } else if (drag_state_ == drag_state::kText) {
    EndTextDrag();
  }
  RefreshCursorAt(keys, view);
}

void TTreeRegionWindow::EvRButtonDown(Qt::KeyboardModifiers keys, Point view) {
  if (frame_ != nullptr) {
    frame_->BringToTop();
  }
  if (drag_state_ != drag_state::kIdle) {
    CancelDrag();
  }
  if (InZoomMode()) {
    ZoomTo(Ctrl(keys) ? ZoomInByTwo(zoom_) : ZoomOutByTwo(zoom_), view);
    return;
  }
  if (TTreeObject* item = ObjectManager().SelectedItemAt(ToRegionPoint(view)); item != nullptr) {
    ObjectManager().SetFocus(item, true, true);
  }
}

void TTreeRegionWindow::EvRButtonUp(Qt::KeyboardModifiers keys, Point view) {
  if (InZoomMode()) {
    return;
  }
  CancelDrag();
  const std::unique_ptr<QMenu> menu = BuildPopupMenu(ToRegionPoint(view));
  if (menu != nullptr) {
    menu->exec(mapToGlobal(QPoint(view.x, view.y)));
  }
  RefreshCursorAt(keys, PointerInView());
}

void TTreeRegionWindow::EvLButtonDblClk(Qt::KeyboardModifiers /*keys*/, Point view) {
  if (InZoomMode()) {
    return;
  }
  TTreeObjectManager& objects = ObjectManager();
  const Point point = ToRegionPoint(view);
  TTreeObject* item = objects.SelectedItemAt(point);
  if (item == nullptr || !objects.GetItemRect(item).Contains(point)) {
    return;
  }
  objects.SetFocus(item, true, true);
  objects.EditEffectList(objects.Focus());
}

std::unique_ptr<QMenu> TTreeRegionWindow::BuildPopupMenu(Point point) {
  TTreeObject* item = ObjectManager().SelectedItemAt(point);
  if (item != nullptr && item->HasFlags(tree_flag::kSelected)) {
    if (const TTreePageObject* box = AsTextBoxNode(item); box != nullptr) {
      return BuildTextBoxPopupMenu(*box, point, Router());
    }
    if (std::unique_ptr<QMenu> menu = BuildNodePopupMenu(*item, Router()); menu != nullptr) {
      return menu;
    }
  }
  return BuildCommandMenu(RegionWindowMenuItems(), Router());
}

// --- Rubber rectangle ------------------------------------------------------------------

void TTreeRegionWindow::SetRubberRect(const Rect& rect) {
  if (rubber_shown_) {
    ToggleRubberRect();
  }
  rubber_rect_ = rect;
}

void TTreeRegionWindow::ToggleRubberRect() {
  if (drag_state_ != drag_state::kBand && drag_state_ != drag_state::kCreate &&
      drag_state_ != drag_state::kZoom) {
    return;
  }
  const Rect view = zoom_.ToView(rubber_rect_);
  if (view.Width() > 1 && view.Height() > 1) {
    // A one-pixel XOR outline; drawing it again takes it away.
    overlay_.InvertRect(Rect{view.left, view.top, view.right, view.top + 1});
    overlay_.InvertRect(Rect{view.left, view.bottom - 1, view.right, view.bottom});
    overlay_.InvertRect(Rect{view.left, view.top + 1, view.left + 1, view.bottom - 1});
    overlay_.InvertRect(Rect{view.right - 1, view.top + 1, view.right, view.bottom - 1});
  }
  rubber_shown_ = !rubber_shown_;
}

// --- Band selection --------------------------------------------------------------------

void TTreeRegionWindow::BeginBandSelect(Qt::KeyboardModifiers keys, Point point) {
  if (!Ctrl(keys) && !keys.testFlag(Qt::ShiftModifier)) {
    ObjectManager().DeselectAll();
  }
  anchor_ = point;
  drag_state_ = drag_state::kBand;
  SetRubberRect(Rect{point.x, point.y, point.x, point.y});
  ToggleRubberRect();
}

void TTreeRegionWindow::UpdateBandSelect(Point point, int mode) {
  if (rubber_shown_) {
    ToggleRubberRect();
  }
  const Rect old_rect = rubber_rect_;
  rubber_rect_ = Spanning(anchor_, point);
  const TTreeObjectManager& objects = ObjectManager();
  // Hidden items are never taken.
  SelectByBandChange(ObjectManager(), old_rect, rubber_rect_, mode,
                     [&objects](const TTreeObject& item, std::int32_t /*row*/, const Rect& band) {
                       return item.HasFlags(tree_flag::kState1) &&
                              objects.ItemIntersects(&item, band);
                     });
  ToggleRubberRect();
}

void TTreeRegionWindow::EndBandSelect() {
  if (rubber_shown_) {
    ToggleRubberRect();
  }
  drag_state_ = drag_state::kIdle;
  drag_begun_ = false;
}

// --- Moving ----------------------------------------------------------------------------

void TTreeRegionWindow::BeginMoveDrag(Point point) {
  drag_state_ = drag_state::kMove;
  anchor_ = point;
  SetFrameStyleMode(1);
  ObjectManager().SetUndoPending(kDragPending);
  drag_begun_ = false;
  ObjectManager().HideTextCaret();
}

void TTreeRegionWindow::UpdateMoveDrag(Qt::KeyboardModifiers keys, Point point) {
  if (!drag_begun_) {
    const MoveAxes axes = DecideMoveAxes(point.x - anchor_.x, point.y - anchor_.y, Ctrl(keys));
    move_factor_x_ = axes.x;
    move_factor_y_ = axes.y;
    drag_begun_ = true;
  }
  TTreeObjectManager& objects = ObjectManager();
  objects.Modified(undo_flag::kFirstHalf, undo_kind::kMoveObjects);
  const std::int32_t dx = (point.x - anchor_.x) * move_factor_x_;
  const std::int32_t dy = (point.y - anchor_.y) * move_factor_y_;
  if (dx == 0 && dy == 0) {
    return;
  }
  objects.MoveSelected(dx, dy);
  anchor_.x += dx;
  anchor_.y += dy;
}

void TTreeRegionWindow::EndMoveDrag() {
  drag_state_ = drag_state::kIdle;
  SetFrameStyleMode(0);
  ObjectManager().SetUndoPending(0);
  drag_begun_ = false;
  move_factor_x_ = 1;
  move_factor_y_ = 1;
  ObjectManager().ShowTextCaret();
}

// --- Sizing ----------------------------------------------------------------------------

void TTreeRegionWindow::BeginSizeDrag(TTreeObject* item) {
  sized_item_ = item;
  drag_state_ = drag_state::kSize;
  SetFrameStyleMode(2);
  ObjectManager().SetUndoPending(kDragPending);
  size_edges_ = SizeEdgesOfHandle(cursor_mode_);
  if (item == ObjectManager().Focus()) {
    ObjectManager().HideTextCaret();
  }
}

void TTreeRegionWindow::UpdateSizeDrag(Qt::KeyboardModifiers keys, Point point) {
  TTreeObjectManager& objects = ObjectManager();
  if (sized_item_ == nullptr || !InTree(objects, sized_item_)) {
    return;
  }
  objects.Modified(undo_flag::kFirstHalf, undo_kind::kMoveEdge + objects.GetItemType(sized_item_));
  const Rect bounds = objects.GetItemRect(sized_item_);
  const SizedBounds sized = SizeDragBounds(bounds, size_edges_, point, Ctrl(keys));
  if (sized.x != bounds.left || sized.y != bounds.top || sized.width != bounds.Width() ||
      sized.height != bounds.Height()) {
    objects.SetItemBounds(sized_item_, sized.x, sized.y, sized.width, sized.height);
  }
}

void TTreeRegionWindow::EndSizeDrag() {
  drag_state_ = drag_state::kIdle;
  SetFrameStyleMode(0);
  ObjectManager().SetUndoPending(0);
  if (sized_item_ != nullptr && InTree(ObjectManager(), sized_item_) &&
      sized_item_ == ObjectManager().Focus()) {
    ObjectManager().ShowTextCaret();
  }
  sized_item_ = nullptr;
  drag_begun_ = false;
}

// --- Creating --------------------------------------------------------------------------

void TTreeRegionWindow::BeginCreateMode(std::int32_t type, std::string symbol_file) {
  if (InZoomMode()) {
    Router().Dispatch(cmd::kEditMode);
    SetToolMode(0);
  }
  if (drag_state_ != drag_state::kIdle && drag_state_ != drag_state::kCreate) {
    CancelDrag();
  }
  create_type_ = type;
  create_symbol_file_ = std::move(symbol_file);
  drag_state_ = drag_state::kCreate;
  drag_begun_ = false;
  hover_item_ = nullptr;
  SetCursorMode(cursor_mode::kCreate, QGuiApplication::keyboardModifiers());
}

void TTreeRegionWindow::BeginCreateDrag(Point point) {
  anchor_ = point;
  SetRubberRect(Rect{point.x, point.y, point.x, point.y});
  ToggleRubberRect();
  drag_begun_ = true;
}

void TTreeRegionWindow::UpdateCreateDrag(Qt::KeyboardModifiers keys, Point point) {
  if (!drag_begun_) {
    return;
  }
  SetRubberRect(CreateDragRect(anchor_, point, Ctrl(keys)));
  ToggleRubberRect();
}

void TTreeRegionWindow::EndCreateDrag() {
  if (!drag_begun_) {
    return;
  }
  const Rect rect = GrowToMinimumSize(rubber_rect_);
  TTreeObjectManager& objects = ObjectManager();
  const std::string symbol_file = create_symbol_file_;
  EndCreateMode();
  objects.AddObject(create_type_, objects.Root(), rect, tree_flag::kState1, std::nullopt,
                    symbol_file);
}

void TTreeRegionWindow::EndCreateMode() {
  if (rubber_shown_) {
    ToggleRubberRect();
  }
  drag_state_ = drag_state::kIdle;
  drag_begun_ = false;
  create_symbol_file_.clear();
  SetCursorMode(cursor_mode::kNothing, QGuiApplication::keyboardModifiers());
}

// --- Zooming ---------------------------------------------------------------------------

void TTreeRegionWindow::BeginZoomDrag(Qt::KeyboardModifiers keys, Point point) {
  if (Ctrl(keys)) {
    ZoomTo(ZoomOutByTwo(zoom_), zoom_.ToView(point));
    return;
  }
  if (MagnifiesAtLimit(zoom_)) {
    return;
  }
  anchor_ = point;
  drag_state_ = drag_state::kZoom;
  SetRubberRect(Rect{point.x, point.y, point.x, point.y});
  ToggleRubberRect();
  drag_begun_ = true;
}

void TTreeRegionWindow::UpdateZoomDrag(Point point) {
  if (!drag_begun_) {
    return;
  }
  const bool spans = std::abs(point.x - anchor_.x) >= kMinDragSide &&
                     std::abs(point.y - anchor_.y) >= kMinDragSide;
  SetRubberRect(spans ? Spanning(anchor_, point)
                      : Rect{anchor_.x, anchor_.y, anchor_.x, anchor_.y});
  ToggleRubberRect();
}

void TTreeRegionWindow::EndZoomDrag() {
  if (!drag_begun_) {
    return;
  }
  const Rect view = zoom_.ToView(rubber_rect_);
  EndZoomMode();
  ZoomToRect(view);
}

void TTreeRegionWindow::EndZoomMode() {
  if (rubber_shown_) {
    ToggleRubberRect();
  }
  drag_state_ = drag_state::kIdle;
  drag_begun_ = false;
}

void TTreeRegionWindow::ZoomToRect(const Rect& view) {
  const Rect region = zoom_.ToRegion(view);
  const Point centre{(region.left + region.right) / 2, (region.top + region.bottom) / 2};
  const Point focus = zoom_.ToView(centre);
  const QSize client = host_ != nullptr ? host_->viewport()->size() : size();
  const std::optional<std::int32_t> factor =
      ZoomFactorForRect(region.Width(), region.Height(), client.width(), client.height());
  if (!factor) {
    ZoomTo(ZoomInByTwo(zoom_), focus);
    return;
  }
  if (zoom_.zoom_in && zoom_.factor >= *factor) {
    return;
  }
  ZoomTo(RegionZoom::Clamped(*factor, true), focus);
}

void TTreeRegionWindow::ZoomTo(const RegionZoom& zoom, Point focus) {
  SetZoom(zoom.factor, zoom.zoom_in, focus, false);
  RefreshCursorAt(QGuiApplication::keyboardModifiers(), PointerInView());
}

Point TTreeRegionWindow::ClientCentre() const {
  if (host_ == nullptr) {
    return Point{width() / 2, height() / 2};
  }
  const QSize client = host_->viewport()->size();
  return Point{client.width() / 2 - x(), client.height() / 2 - y()};
}

// --- Text selection --------------------------------------------------------------------

void TTreeRegionWindow::EndTextDrag() {
  drag_state_ = drag_state::kIdle;
  drag_begun_ = false;
}

// --- Ending and nudging ----------------------------------------------------------------

void TTreeRegionWindow::CancelDrag() {
  switch (drag_state_) {
    case drag_state::kBand:
      EndBandSelect();
      break;
    case drag_state::kMove:
      EndMoveDrag();
      break;
    case drag_state::kCreate:
      EndCreateMode();
      break;
    case drag_state::kZoom:
      EndZoomMode();
      break;
    case drag_state::kSize:
      EndSizeDrag();
      break;
    case drag_state::kText:
      EndTextDrag();
      break;
    default:
      break;
  }
  if (rubber_shown_) {
    ToggleRubberRect();
  }
  drag_state_ = drag_state::kIdle;
  drag_begun_ = false;
}

void TTreeRegionWindow::NudgeDrag(std::int32_t dx, std::int32_t dy, Qt::KeyboardModifiers keys) {
  if (drag_state_ != drag_state::kMove && drag_state_ != drag_state::kSize) {
    return;
  }
  // The pointer goes along where the platform lets it; the step is given
  // to the drag here, so that it counts where it does not.
  QCursor::setPos(QCursor::pos() + QPoint(dx, dy));
  last_drag_view_ = Point{last_drag_view_.x + dx, last_drag_view_.y + dy};
  EvMouseMove(keys, last_drag_view_);
}

// --- Routing ---------------------------------------------------------------------------

CommandRouter& TTreeRegionWindow::Router() {
  if (const CaptrixApp* application = Application(); application != nullptr) {
    if (TMainFrame* main = application->MainWindow(); main != nullptr) {
      return main->Router();
    }
  }
  if (own_router_ == nullptr) {
    own_router_ = std::make_unique<CommandRouter>([this] {
      std::vector<const CommandTarget*> chain{this};
      if (const auto* frame = dynamic_cast<const CommandTarget*>(frame_); frame != nullptr) {
        chain.push_back(frame);
      }
      return chain;
    });
  }
  return *own_router_;
}

void TTreeRegionWindow::RefreshCommandStates() const {
  if (const CaptrixApp* application = Application(); application != nullptr) {
    if (TMainFrame* main = application->MainWindow(); main != nullptr) {
      main->Actions().UpdateStates();
    }
  }
}

}  // namespace captrix
