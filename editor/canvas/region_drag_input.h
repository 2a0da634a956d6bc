#pragma once

#include <cstdint>
#include <string>

#include "editor/canvas/region_zoom.h"
#include "engine/core/geometry.h"

namespace captrix {

class RegionModel;
class TTreeObject;
class TTreeObjectManager;

// What the region window's drag is doing.
enum class RegionDragState {
  kIdle,
  kBand,    // selecting with a rubber band
  kMove,    // moving the selection
  kCreate,  // creating an object (armed by a tool)
  kZoom,    // zooming to a rubber rectangle
  kSize,    // sizing one item by a handle
  kText,    // selecting text in the focused text box
};

// The modifier keys held with an event.
struct DragKeys {
  bool ctrl = false;
  bool shift = false;
};

// What the drag machine asks of the window it runs in. User-interface
// thread only.
class RegionDragHost {
 public:
  virtual ~RegionDragHost() = default;

  // Whether the application's zoom tool is chosen rather than the edit tool.
  virtual bool ZoomTool() const = 0;
  // Chooses the edit tool, as its command does.
  virtual void ChooseEditTool() = 0;
  virtual const RegionZoom& Zoom() const = 0;
  // Zooms to `zoom` keeping the view point `focus` in place.
  virtual void ZoomTo(const RegionZoom& zoom, Point focus) = 0;
  // Zooms so that the view rectangle `view` fills the window; a click
  // magnifies by two.
  virtual void ZoomToRect(const Rect& view) = 0;
  // Inverts the one-pixel outline of `rect` (region pixels); inverting it
  // again takes it away.
  virtual void InvertRubber(const Rect& rect) = 0;
  // Selection frames are drawn from now on in the style of `mode`: 0 at
  // rest, 1 while moving, 2 while sizing.
  virtual void SetFrameStyleMode(int mode) = 0;
  // The cursor of cursor mode `mode` becomes the window's.
  virtual void ShowCursorOf(std::int32_t mode) = 0;
};

// The region window's mouse decisions over its region's object manager,
// apart from any widget: one machine over band selection, moving, sizing,
// creating, zooming and text selection, with the cursor mode and hint the
// pointer shows. Points come in view pixels as the window gets them. The
// hit code of the item under the pointer and the cursor mode shown are
// kept apart: a press acts on what was hit, the cursor shows the tool.
// The widget forwards its events here and draws what the host is asked.
// User-interface thread only.
class RegionDragInput {
 public:
  // `region` and `host` must outlive the machine.
  RegionDragInput(RegionModel& region, RegionDragHost& host);

  // --- The mouse -----------------------------------------------------------------------

  void LeftDown(DragKeys keys, Point view);
  void Move(DragKeys keys, Point view);
  void LeftUp(DragKeys keys, Point view);
  void RightDown(DragKeys keys, Point view);
  // The right button came up: ends any drag; true when the context menu is
  // to show (not with the zoom tool).
  bool RightUp();
  // A double click on a selected item opens its effect list.
  void DoubleClick(Point view);
  // The pointer left the window: an idle window's hint goes.
  void PointerLeft();

  // --- Cursor modes and hints ------------------------------------------------------------

  // Hit-tests the view point and shows its cursor mode; not during a drag.
  // The item under the point (null: none).
  TTreeObject* RefreshCursorAt(DragKeys keys, Point view);
  // The cursor of `mode` becomes the window's; the hint shows when the
  // mode changed. The mode before.
  std::int32_t SetCursorMode(std::int32_t mode, DragKeys keys);
  // Ctrl went down with the zoom tool: the zoom cursor switches, once.
  void ZoomCtrlDown(DragKeys keys);
  // Ctrl came up with the zoom tool: the cursor Ctrl switched switches
  // back; false when it had not switched.
  bool ZoomCtrlUp(DragKeys keys);

  // --- Drags -----------------------------------------------------------------------------

  // Arms a creation drag of object type `type`: edit tool, cross cursor.
  // `symbol_file` is the vector file a symbol is read from.
  void BeginCreateMode(std::int32_t type, std::string symbol_file, DragKeys keys);
  // Ends whatever drag runs, as its button-up would, without its effect
  // on the document for a creation or a zoom.
  void Cancel();

  RegionDragState State() const { return state_; }
  // Whether the arrow keys step the drag (a move or a sizing).
  bool TakesArrowSteps() const {
    return state_ == RegionDragState::kMove || state_ == RegionDragState::kSize;
  }
  std::int32_t CursorMode() const { return cursor_mode_; }
  // The hit code (hit_code) of the item the pointer was last over.
  std::int32_t HitCode() const { return hit_; }
  // The item the pointer was last over, or null.
  TTreeObject* HoverItem() const { return hover_item_; }
  const Rect& RubberRect() const { return rubber_rect_; }
  bool RubberShown() const { return rubber_shown_; }
  // The object type the next creation drag makes.
  std::int32_t CreateType() const { return create_type_; }

 private:
  TTreeObjectManager& Objects() const;
  void BeginBandSelect(DragKeys keys, Point point);
  void UpdateBandSelect(Point point, int mode);
  void EndBandSelect();
  void BeginMoveDrag(Point point);
  void UpdateMoveDrag(DragKeys keys, Point point);
  void EndMoveDrag();
  void BeginSizeDrag(TTreeObject* item);
  void UpdateSizeDrag(DragKeys keys, Point point);
  void EndSizeDrag();
  void BeginCreateDrag(Point point);
  void UpdateCreateDrag(DragKeys keys, Point point);
  void EndCreateDrag();
  void EndCreateMode();
  void BeginZoomDrag(DragKeys keys, Point point);
  void UpdateZoomDrag(Point point);
  void EndZoomDrag();
  void EndZoomMode();
  void EndTextDrag();
  // Ends the drag of the current state as its button-up would, or, not
  // `with_effect`, without making the object or the zoom.
  void EndDrag(bool with_effect);
  // Erases the rubber rectangle, then takes `rect`.
  void SetRubberRect(const Rect& rect);
  void ToggleRubberRect();
  void ShowHoverHelp(DragKeys keys);
  void SetHoverItem(TTreeObject* item);

  RegionModel& region_;
  RegionDragHost& host_;
  RegionDragState state_ = RegionDragState::kIdle;
  bool drag_begun_ = false;
  bool rubber_shown_ = false;
  bool ctrl_zoom_cursor_ = false;
  Point anchor_;
  std::int32_t move_factor_x_ = 1;
  std::int32_t move_factor_y_ = 1;
  std::int32_t cursor_mode_ = 0;
  std::int32_t hit_ = 0;
  Rect rubber_rect_;
  TTreeObject* sized_item_ = nullptr;
  std::uint32_t size_edges_ = 0;
  TTreeObject* hover_item_ = nullptr;
  std::int32_t hover_item_type_ = 0;
  std::int32_t create_type_ = 2;
  std::string create_symbol_file_;
};

}  // namespace captrix
