#pragma once

#include <cstdint>
#include <functional>

#include "editor/objtree/tree_box_geometry.h"
#include "engine/core/geometry.h"

namespace captrix {

class TTreeManager;
class TTreeObject;

// What the tree box's pointer is doing.
enum class TreeMouseMode { kIdle, kBand, kItemPress };

// What a button press started.
enum class TreePress { kNothing, kGroupToggled, kBand, kItemPress };

// The tree box's mouse decisions over its manager, apart from any window:
// the rubber band that selects by the difference between its old and new
// extent, the item press that becomes a drag once the pointer leaves the
// dead zone, and the drop target taken half a row above the pointer. All
// points are content pixels. The widget draws what this keeps and asks it
// on every event. User-interface thread only.
class TreeBoxInput {
 public:
  using TextWidth = std::function<std::int32_t(const TTreeObject&)>;
  // Makes the drop at the end of a drag (the object box asks first when
  // the drop leaves a group); the default drops through the manager.
  using Dropper = std::function<void(TTreeObject* target, bool copy)>;

  TreeBoxInput(tree_box::RowGeometry geometry, TextWidth text_width);

  void SetManager(TTreeManager* manager);
  TTreeManager* Manager() const { return manager_; }
  void SetGeometry(const tree_box::RowGeometry& geometry) { geometry_ = geometry; }
  const tree_box::RowGeometry& Geometry() const { return geometry_; }
  void SetDropper(Dropper dropper) { dropper_ = std::move(dropper); }

  // The node shown at the row under `point`, or null.
  TTreeObject* NodeAt(Point point) const;
  Rect ItemRectOf(const TTreeObject& node, std::int32_t row) const;

  // The left button went down at `point` with selection `mode`.
  TreePress LeftDown(Point point, int mode);
  // The right button: no expand box, and only mode 1 selects.
  TreePress RightDown(Point point, int mode);
  // The pointer moved; `visible` is the client area in content pixels.
  void Move(Point point, int mode, const Rect& visible);
  void LeftUp(Point point, int mode);
  // The right button came up: a drag ends with its target focused.
  void RightUp();
  // Whether a double click at `point` lies on an item.
  bool HitsItem(Point point) const;
  // Ends whatever the pointer was doing, dropping nothing.
  void Cancel();

  // The rubber band.
  void BeginRubberBand(Point point, int mode);
  void TrackRubberBand(Point point, int mode);
  void EndRubberBand();

  // The item press and its drag.
  void BeginItemPress(Point point);
  void CheckDragStart(Point point);
  void DragMove(Point point, const Rect& visible);
  // Highlights the node a drop at `point` would target; false when the
  // drop is refused there.
  bool UpdateDropTarget(Point point, const Rect& visible);
  void EndItemPress(Point point, int mode);
  void EndItemDrag();

  TreeMouseMode Mode() const { return mode_; }
  const Rect& Band() const { return band_; }
  Point PressPoint() const { return press_; }
  Point CurrentPoint() const { return current_; }
  bool Moved() const { return moved_; }
  bool DropAllowed() const { return drop_allowed_; }

 private:
  // Whether a press may begin something: a manager, and no band or drag
  // going on (which the press ends instead).
  bool ReadyForPress();
  // Selects the node with `mode`, or for an open group in mode 1 clears
  // the selection instead.
  void SelectOrClear(TTreeObject* node, int mode);

  tree_box::RowGeometry geometry_;
  TextWidth text_width_;
  Dropper dropper_;
  TTreeManager* manager_ = nullptr;
  TreeMouseMode mode_ = TreeMouseMode::kIdle;
  Point press_;
  Point current_;
  Rect band_;
  bool moved_ = false;
  bool drop_allowed_ = false;
};

}  // namespace captrix
