/*
 * Turns mouse input on a region window into selecting, moving, sizing, creating, zooming and
 * text-selection drags. state_ records which drag is running: LeftDown picks the kind from the
 * tool, the create mode and the hit code under the pointer; Move feeds the running drag; EndDrag
 * closes it, either from LeftUp or, without effect, from Cancel. The rubber rectangle is an
 * inversion drawn by the host, so rubber_shown_ tracks whether it is on screen, and it must be
 * hidden before it changes. Cursor mode, hovered item and status hint are recomputed only while
 * idle.
 */
#include "editor/canvas/region_drag_input.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "document/commands/object_names.h"
#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/tree/band_selection.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "document/tree/selection_frame.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "editor/canvas/zoom_steps.h"
#include "editor/editing/cursor_modes.h"
#include "editor/editing/drag_geometry.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "engine/support/status_text.h"
#include "platform/fonts/stored_names.h"

namespace captrix {
namespace {

// The undo store's pending flags while a drag changes the document: the
// drag's first step brings the other half, so a drag takes one snapshot.
constexpr std::uint32_t kDragPending = undo_flag::kSecondHalf;
// The longest item path a hint shows.
constexpr std::size_t kMaxHintPath = 256;

// Normalises two corners, so (5, 9) and (2, 3) give left 2, top 3, right 5, bottom 9.
Rect Spanning(Point a, Point b) {
  return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Ctrl toggles, Shift takes the range, a plain click the item alone.
int SelectModeForKeys(DragKeys keys) {
  // Ctrl wins when Shift is also held.
  if (keys.ctrl) {
    return select_mode::kToggle;
  }
  return keys.shift ? select_mode::kRange : select_mode::kOnly;
}

// Whether `item` is still a node of the tree; the pointer is only compared,
// never followed, so an item an undo took away meanwhile is safe to ask of.
bool InTree(const TTreeObjectManager& objects, const TTreeObject* item) {
  // Walks the whole tree from the root, so each call costs one full pass.
  for (const TTreeObject* node = objects.Root(); node != nullptr; node = objects.NextInTree(node)) {
    if (node == item) {
      return true;
    }
  }
  return false;
}

}  // namespace

RegionDragInput::RegionDragInput(RegionModel& region, RegionDragHost& host)
    : region_(region), host_(host) {}

TTreeObjectManager& RegionDragInput::Objects() const {
  // Looked up each time: a file read may give the region a new manager.
  return region_.Objects();
}

// --- The buttons -----------------------------------------------------------------------

void RegionDragInput::LeftDown(DragKeys keys, Point view) {
  // Converted once; every drag below works in region coordinates.
  const Point point = host_.Zoom().ToRegion(view);
  // A band, move or sizing whose release never came ends here.
  if (state_ == RegionDragState::kBand || TakesArrowSteps()) {
    EndDrag(true);
  }
  // The zoom tool takes precedence over create mode.
  if (host_.ZoomTool()) {
    BeginZoomDrag(keys, point);
    return;
  }
  if (state_ == RegionDragState::kCreate) {
    BeginCreateDrag(point);
    return;
  }
  // Hit code and hovered item are refreshed at the press point, since they decide which drag
  // begins below.
  RefreshCursorAt(keys, view);
  TTreeObjectManager& objects = Objects();
  // Pressing on the selection frame moves the selection rather than selecting.
  if (hit_ == hit_code::kFrame) {
    BeginMoveDrag(point);
    return;
  }
  if (hit_code::IsHandle(hit_) && hover_item_ != nullptr) {
    BeginSizeDrag(hover_item_);
    return;
  }
  // When the pointer is over no item that can be selected, the press starts a band selection
  // instead.
  TTreeObject* item = objects.SelectableItem(hover_item_);
  if (item == nullptr) {
    BeginBandSelect(keys, point);
    return;
  }
  int mode = SelectModeForKeys(keys);
  // Shift on a single click adds the item rather than selecting a range.
  if (mode == select_mode::kRange) {
    mode = select_mode::kAdd;
  }
  objects.Select(item, mode);
  // The item gets focus only if it ended up selected; a Ctrl toggle may have just deselected it.
  if (item->HasFlags(tree_flag::kSelected)) {
    objects.SetFocus(item, true, true);
  }
  const TTreeObject* focus = objects.Focus();
  // When the focused page object is selected, the drag selects text, with the caret placed at the
  // press point.
  if (objects.IsPageObjectFocused() && focus != nullptr && focus->HasFlags(tree_flag::kSelected)) {
    state_ = RegionDragState::kText;
    AsTextBoxNode(objects.Focus())->SetCaretAt(point.x, point.y);
  }
  // Refreshed again because the selection change can alter the hit code and cursor under the
  // pointer.
  RefreshCursorAt(keys, view);
}

void RegionDragInput::Move(DragKeys keys, Point view) {
  const Point point = host_.Zoom().ToRegion(view);
  switch (state_) {
    case RegionDragState::kBand:
      // With Ctrl, items the band crosses are toggled; otherwise they are added.
      UpdateBandSelect(point, keys.ctrl ? select_mode::kToggle : select_mode::kAdd);
      break;
    case RegionDragState::kCreate:
      UpdateCreateDrag(keys, point);
      break;
    case RegionDragState::kZoom:
      UpdateZoomDrag(point);
      break;
    case RegionDragState::kMove:
      UpdateMoveDrag(keys, point);
      break;
    case RegionDragState::kSize:
      UpdateSizeDrag(keys, point);
      break;
    case RegionDragState::kText:
      // The focus may no longer be a text box, in which case the move is ignored.
      if (TTreePageObject* box = AsTextBoxNode(Objects().Focus()); box != nullptr) {
        box->DragSelectionTo(point.x, point.y);
      }
      break;
    case RegionDragState::kIdle:
      RefreshCursorAt(keys, view);
      break;
  }
}

void RegionDragInput::LeftUp(DragKeys keys, Point view) {
  // With effect, so a create or zoom drag completes on release; the cursor is refreshed once the
  // state is idle.
  EndDrag(true);
  RefreshCursorAt(keys, view);
}

void RegionDragInput::RightDown(DragKeys keys, Point view) {
  if (state_ != RegionDragState::kIdle) {
    // A right press cancels any running drag without its effect.
    Cancel();
  }
  if (host_.ZoomTool()) {
    // Ctrl with a right click zooms in by two and a plain right click zooms out, centred on the
    // pointer.
    host_.ZoomTo(keys.ctrl ? ZoomInByTwo(host_.Zoom()) : ZoomOutByTwo(host_.Zoom()), view);
    return;
  }
  TTreeObjectManager& objects = Objects();
  // Only focus moves to the selected item under the pointer; the selection stays as it is.
  if (TTreeObject* item = objects.SelectedItemAt(host_.Zoom().ToRegion(view)); item != nullptr) {
    objects.SetFocus(item, true, true);
  }
}

bool RegionDragInput::RightUp() {
  // With the zoom tool nothing is cancelled and false is returned; otherwise true after
  // cancelling.
  if (host_.ZoomTool()) {
    return false;
  }
  Cancel();
  return true;
}

void RegionDragInput::DoubleClick(Point view) {
  if (host_.ZoomTool()) {
    return;
  }
  TTreeObjectManager& objects = Objects();
  const Point point = host_.Zoom().ToRegion(view);
  TTreeObject* item = objects.SelectedItemAt(point);
  // The point must lie inside the item's rectangle, not merely on something that hit-tests to it.
  if (item == nullptr || !objects.GetItemRect(item).Contains(point)) {
    return;
  }
  objects.SetFocus(item, true, true);
  objects.EditEffectList(objects.Focus());
}

void RegionDragInput::PointerLeft() {
  // The hint is cleared only when idle and when a cursor mode was showing one.
  if (state_ == RegionDragState::kIdle && cursor_mode_ != cursor_mode::kNothing) {
    ClearStatusText();
  }
}

// --- Cursor modes and hints ------------------------------------------------------------

std::int32_t RegionDragInput::SetCursorMode(std::int32_t mode, DragKeys keys) {
  const std::int32_t old = cursor_mode_;
  // The hint is redone only when the mode actually changes; the old mode is returned to the
  // caller.
  cursor_mode_ = KnownCursorMode(mode);
  host_.ShowCursorOf(cursor_mode_);
  if (cursor_mode_ != old) {
    ShowHoverHelp(keys);
  }
  return old;
}

TTreeObject* RegionDragInput::RefreshCursorAt(DragKeys keys, Point view) {
  // While a drag runs, cursor and hover stay frozen, and null is returned.
  if (state_ != RegionDragState::kIdle) {
    return nullptr;
  }
  TTreeObject* const old_hover = hover_item_;
  hover_item_ = nullptr;
  hit_ = hit_code::kNothing;
  // Remembers whether Ctrl was down, so the Ctrl handlers below flip the zoom cursor once per
  // press and once per release.
  ctrl_zoom_cursor_ = keys.ctrl;
  std::int32_t mode = cursor_mode::kNothing;
  if (host_.ZoomTool()) {
    mode = ZoomCursorMode(host_.Zoom(), keys.ctrl);
  } else if (TTreeGGroup* root = Objects().GraphicRoot(); root != nullptr) {
    TTreeObject* item = root->HitTest(view, hit_);
    // A hit counts only for an item the manager reports it contains.
    if (item != nullptr && Objects().Contains(item)) {
      hover_item_ = item;
    }
    // Every hit code has a cursor of its own.
    mode = hit_;
  }
  // With the mode unchanged, the hint is still redone when the hovered item changes, since it
  // shows that item's path.
  const bool hover_changed = hover_item_ != old_hover;
  if (mode != cursor_mode_) {
    SetCursorMode(mode, keys);
  } else if (hover_changed) {
    ShowHoverHelp(keys);
  }
  return hover_item_;
}

void RegionDragInput::ZoomCtrlDown(DragKeys keys) {
  // Repeated Ctrl-down notices flip nothing after the first.
  if (!ctrl_zoom_cursor_) {
    SetCursorMode(ToggleZoomCursor(cursor_mode_, host_.Zoom()), keys);
    ctrl_zoom_cursor_ = true;
  }
}

bool RegionDragInput::ZoomCtrlUp(DragKeys keys) {
  // Returns whether the release flipped the cursor back.
  if (!ctrl_zoom_cursor_) {
    return false;
  }
  SetCursorMode(ToggleZoomCursor(cursor_mode_, host_.Zoom()), keys);
  ctrl_zoom_cursor_ = false;
  return true;
}

void RegionDragInput::ShowHoverHelp(DragKeys keys) {
  const int hint = HintOfMode(cursor_mode_, host_.Zoom().zoom_in, keys.ctrl);
  // Hint 0 means the mode has no hint.
  if (hint == 0) {
    ClearStatusText();
    return;
  }
  if (cursor_mode_ == cursor_mode::kCreate) {
    // The create hint names the type being created, not the hovered item.
    SetStatusText(LoadResString(hint), std::string(BaseName(create_type_)));
    return;
  }
  // The path's names are bytes of the names' code page; the status line
  // shows letters.
  const std::string path = InTree(Objects(), hover_item_)
                               ? StoredNameUtf8(Objects().GetItemPath(hover_item_, kMaxHintPath))
                               : std::string();
  SetStatusText(LoadResString(hint), path, path);
}

// --- Rubber rectangle ------------------------------------------------------------------

void RegionDragInput::SetRubberRect(const Rect& rect) {
  // The shown rectangle is inverted back first; otherwise its inversion would stay on screen once
  // the new rectangle is drawn.
  if (rubber_shown_) {
    ToggleRubberRect();
  }
  rubber_rect_ = rect;
}

void RegionDragInput::ToggleRubberRect() {
  // The rubber is drawn only in band, create and zoom drags; elsewhere a toggle does nothing and
  // leaves rubber_shown_ unchanged.
  if (state_ != RegionDragState::kBand && state_ != RegionDragState::kCreate &&
      state_ != RegionDragState::kZoom) {
    return;
  }
  host_.InvertRubber(rubber_rect_);
  // Tracks visibility, since inverting the same rectangle twice erases it.
  rubber_shown_ = !rubber_shown_;
}

// --- Band selection --------------------------------------------------------------------

void RegionDragInput::BeginBandSelect(DragKeys keys, Point point) {
  // A plain press starts a fresh selection; Ctrl or Shift extends the current one.
  if (!keys.ctrl && !keys.shift) {
    Objects().DeselectAll();
  }
  anchor_ = point;
  state_ = RegionDragState::kBand;
  // Starts as an empty rectangle at the press point and is shown at once.
  SetRubberRect(Rect{point.x, point.y, point.x, point.y});
  ToggleRubberRect();
}

void RegionDragInput::UpdateBandSelect(Point point, int mode) {
  if (rubber_shown_) {
    ToggleRubberRect();
  }
  // The previous rectangle is passed along so SelectByBandChange can work from the change between
  // the two bands.
  const Rect old_rect = rubber_rect_;
  rubber_rect_ = Spanning(anchor_, point);
  const TTreeObjectManager& objects = Objects();
  // Hidden items are never taken.
  SelectByBandChange(Objects(), old_rect, rubber_rect_, mode,
                     [&objects](const TTreeObject& item, std::int32_t /*row*/, const Rect& band) {
                       return item.HasFlags(tree_flag::kState1) &&
                              objects.ItemIntersects(&item, band);
                     });
  // Shows the rubber at its new extent after selection has run.
  ToggleRubberRect();
}

void RegionDragInput::EndBandSelect() {
  if (rubber_shown_) {
    ToggleRubberRect();
  }
  state_ = RegionDragState::kIdle;
  drag_begun_ = false;
}

// --- Moving ----------------------------------------------------------------------------

void RegionDragInput::BeginMoveDrag(Point point) {
  state_ = RegionDragState::kMove;
  anchor_ = point;
  // Selection frames are drawn in their moving style until EndMoveDrag restores the resting style.
  host_.SetFrameStyleMode(frame_style_mode::kMoving);
  // With this pending flag, the first Modified call in UpdateMoveDrag completes the pair, so the
  // snapshot is taken before the first MoveSelected.
  Objects().SetUndoPending(kDragPending);
  drag_begun_ = false;
  // The text caret stays hidden until EndMoveDrag shows it again.
  Objects().HideTextCaret();
}

void RegionDragInput::UpdateMoveDrag(DragKeys keys, Point point) {
  if (!drag_begun_) {
    // The axes are fixed on the first step from its direction and Ctrl. Every later offset is
    // multiplied by them, so a factor of 0 keeps that axis still.
    const MoveAxes axes = DecideMoveAxes(point.x - anchor_.x, point.y - anchor_.y, keys.ctrl);
    move_factor_x_ = axes.x;
    move_factor_y_ = axes.y;
    drag_begun_ = true;
  }
  TTreeObjectManager& objects = Objects();
  // Called on every step, before anything moves; the pending flags decide when a snapshot is
  // actually taken.
  objects.Modified(undo_flag::kFirstHalf, undo_kind::kMoveObjects);
  const std::int32_t dx = (point.x - anchor_.x) * move_factor_x_;
  const std::int32_t dy = (point.y - anchor_.y) * move_factor_y_;
  if (dx == 0 && dy == 0) {
    return;
  }
  objects.MoveSelected(dx, dy);
  // The anchor advances by what was applied, so the next step is relative: anchor 10, pointer 15,
  // factor 1 moves by 5 and sets the anchor to 15.
  anchor_.x += dx;
  anchor_.y += dy;
}

void RegionDragInput::EndMoveDrag() {
  state_ = RegionDragState::kIdle;
  host_.SetFrameStyleMode(frame_style_mode::kAtRest);
  // Clearing the flags keeps a leftover second half from completing some later, unrelated first
  // half.
  Objects().SetUndoPending(0);
  drag_begun_ = false;
  // The axis factors go back to 1 so the next drag starts unconstrained.
  move_factor_x_ = 1;
  move_factor_y_ = 1;
  Objects().ShowTextCaret();
}

// --- Sizing ----------------------------------------------------------------------------

void RegionDragInput::BeginSizeDrag(TTreeObject* item) {
  // Only a raw pointer is kept, so every later use first checks with InTree that the item still
  // exists.
  sized_item_ = item;
  state_ = RegionDragState::kSize;
  host_.SetFrameStyleMode(frame_style_mode::kSizing);
  Objects().SetUndoPending(kDragPending);
  // Which edges follow the pointer comes from the handle that was hit.
  size_edges_ = SizeEdgesOfHandle(hit_);
  // The caret is hidden only when the sized item is the focused one.
  if (item == Objects().Focus()) {
    Objects().HideTextCaret();
  }
}

void RegionDragInput::UpdateSizeDrag(DragKeys keys, Point point) {
  TTreeObjectManager& objects = Objects();
  // An item removed during the drag, for example by an undo, makes the remaining steps do nothing.
  if (sized_item_ == nullptr || !InTree(objects, sized_item_)) {
    return;
  }
  // The undo kind is offset by the item's type, so each type gets its own sizing action.
  objects.Modified(undo_flag::kFirstHalf, undo_kind::kMoveEdge + objects.GetItemType(sized_item_));
  const Rect bounds = objects.GetItemRect(sized_item_);
  const SizedBounds sized = SizeDragBounds(bounds, size_edges_, point, keys.ctrl);
  // Bounds are written only when they actually change.
  if (sized.x != bounds.left || sized.y != bounds.top || sized.width != bounds.Width() ||
      sized.height != bounds.Height()) {
    objects.SetItemBounds(sized_item_, sized.x, sized.y, sized.width, sized.height);
  }
}

void RegionDragInput::EndSizeDrag() {
  state_ = RegionDragState::kIdle;
  host_.SetFrameStyleMode(frame_style_mode::kAtRest);
  Objects().SetUndoPending(0);
  // The caret returns only for an item still in the tree that holds the focus.
  if (sized_item_ != nullptr && InTree(Objects(), sized_item_) &&
      sized_item_ == Objects().Focus()) {
    Objects().ShowTextCaret();
  }
  sized_item_ = nullptr;
  drag_begun_ = false;
}

// --- Creating --------------------------------------------------------------------------

void RegionDragInput::BeginCreateMode(std::int32_t type, std::string symbol_file, DragKeys keys) {
  // Creating needs the edit tool, so the zoom tool is dropped first.
  if (host_.ZoomTool()) {
    host_.ChooseEditTool();
  }
  // Other drags are cancelled; choosing a new type while already creating just replaces the type.
  if (state_ != RegionDragState::kIdle && state_ != RegionDragState::kCreate) {
    Cancel();
  }
  create_type_ = type;
  create_symbol_file_ = std::move(symbol_file);
  state_ = RegionDragState::kCreate;
  drag_begun_ = false;
  hover_item_ = nullptr;
  hit_ = hit_code::kNothing;
  SetCursorMode(cursor_mode::kCreate, keys);
}

void RegionDragInput::BeginCreateDrag(Point point) {
  anchor_ = point;
  SetRubberRect(Rect{point.x, point.y, point.x, point.y});
  ToggleRubberRect();
  drag_begun_ = true;
}

void RegionDragInput::UpdateCreateDrag(DragKeys keys, Point point) {
  // Before a press in create mode nothing is being dragged, so moves are ignored.
  if (!drag_begun_) {
    return;
  }
  SetRubberRect(CreateDragRect(anchor_, point, keys.ctrl));
  ToggleRubberRect();
}

void RegionDragInput::EndCreateDrag() {
  if (!drag_begun_) {
    return;
  }
  // A click without a drag still yields an object of at least the minimum size.
  const Rect rect = GrowToMinimumSize(rubber_rect_);
  TTreeObjectManager& objects = Objects();
  // Copied because EndCreateMode clears create_symbol_file_. create_type_ is not cleared, so it
  // can still be read afterwards.
  const std::string symbol_file = create_symbol_file_;
  // The rubber is hidden and the state returned to idle before the document gains the new object.
  EndCreateMode();
  objects.AddObject(create_type_, objects.Root(), rect, tree_flag::kState1, std::nullopt,
                    symbol_file);
}

void RegionDragInput::EndCreateMode() {
  if (rubber_shown_) {
    ToggleRubberRect();
  }
  state_ = RegionDragState::kIdle;
  drag_begun_ = false;
  create_symbol_file_.clear();
  // With no keys held the hint is chosen as for a plain pointer.
  SetCursorMode(cursor_mode::kNothing, DragKeys{});
}

// --- Zooming ---------------------------------------------------------------------------

void RegionDragInput::BeginZoomDrag(DragKeys keys, Point point) {
  const RegionZoom& zoom = host_.Zoom();
  // A Ctrl click zooms out by two at the point at once and starts no drag.
  if (keys.ctrl) {
    host_.ZoomTo(ZoomOutByTwo(zoom), zoom.ToView(point));
    return;
  }
  // At the deepest magnification no zoom rectangle is started.
  if (MagnifiesAtLimit(zoom)) {
    return;
  }
  anchor_ = point;
  state_ = RegionDragState::kZoom;
  SetRubberRect(Rect{point.x, point.y, point.x, point.y});
  ToggleRubberRect();
  drag_begun_ = true;
}

void RegionDragInput::UpdateZoomDrag(Point point) {
  if (!drag_begun_) {
    return;
  }
  // Until both sides reach kMinDragSide, the rubber stays collapsed to the anchor point.
  const bool spans = std::abs(point.x - anchor_.x) >= kMinDragSide &&
                     std::abs(point.y - anchor_.y) >= kMinDragSide;
  SetRubberRect(spans ? Spanning(anchor_, point)
                      : Rect{anchor_.x, anchor_.y, anchor_.x, anchor_.y});
  ToggleRubberRect();
}

void RegionDragInput::EndZoomDrag() {
  if (!drag_begun_) {
    return;
  }
  // Converted with the current zoom before ZoomToRect changes it, and the rubber is hidden before
  // the view rescales.
  const Rect view = host_.Zoom().ToView(rubber_rect_);
  EndZoomMode();
  host_.ZoomToRect(view);
}

void RegionDragInput::EndZoomMode() {
  if (rubber_shown_) {
    ToggleRubberRect();
  }
  state_ = RegionDragState::kIdle;
  drag_begun_ = false;
}

// --- Text selection and ending ---------------------------------------------------------

void RegionDragInput::EndTextDrag() {
  state_ = RegionDragState::kIdle;
  drag_begun_ = false;
}

void RegionDragInput::EndDrag(bool with_effect) {
  // with_effect matters only for create and zoom drags; every other drag ends the same way either
  // way.
  switch (state_) {
    case RegionDragState::kBand:
      EndBandSelect();
      break;
    case RegionDragState::kMove:
      EndMoveDrag();
      break;
    case RegionDragState::kCreate:
      if (with_effect) {
        EndCreateDrag();
      } else {
        EndCreateMode();
      }
      break;
    case RegionDragState::kZoom:
      if (with_effect) {
        EndZoomDrag();
      } else {
        EndZoomMode();
      }
      break;
    case RegionDragState::kSize:
      EndSizeDrag();
      break;
    case RegionDragState::kText:
      EndTextDrag();
      break;
    case RegionDragState::kIdle:
      break;
  }
}

void RegionDragInput::Cancel() {
  // Afterwards the rubber is hidden if still shown and the state forced to idle, whatever the
  // ending did.
  EndDrag(false);
  if (rubber_shown_) {
    ToggleRubberRect();
  }
  state_ = RegionDragState::kIdle;
  drag_begun_ = false;
}

}  // namespace captrix
