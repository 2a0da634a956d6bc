/*
 * A test double of the region window that converts region coordinates to view coordinates by
 * multiplying by `zoom` and logs every invalidation, pixel move, scroll, size change and
 * background reload in public vectors and counters. It also keeps the set of items whose frames
 * are on show and the node holding the text caret. Size calls are passed on to the shared
 * RegionModel, so the model follows the view. ClearRecords empties only the logs: frames, caret
 * and settings carry over between steps of a test.
 */
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "document/region/region_model.h"
#include "document/region/region_view.h"
#include "document/tree/tree_group.h"

namespace captrix::testing {

// A region window that records what the object manager asks of it. View
// pixels are region pixels times `zoom`. Frames follow the rules of the real
// canvas: drawn once, only for a selected, visible item whose parent is
// absent or open; `frames` holds those on show.
class RecordingRegionView final : public RegionView {
 public:
  explicit RecordingRegionView(RegionModel& region) : region_(region) {}

  WindowHandle Handle() const override {
    // The handle is the address of a byte owned by this instance, so each view has its own handle,
    // unchanged while the view lives.
    return reinterpret_cast<WindowHandle>(const_cast<char*>(&handle_tag_));
  }
  Rect ToViewRect(const Rect& rect) const override {
    return Rect{rect.left * zoom, rect.top * zoom, rect.right * zoom, rect.bottom * zoom};
  }
  Point ToViewPoint(Point point) const override { return Point{point.x * zoom, point.y * zoom}; }
  Rect ClientRect() const override { return Rect{0, 0, 100000, 100000}; }

  void InvalidateRect(const Rect& rect, bool erase) override {
    invalidated.push_back(rect);
    // Sticky: once any call asks for erasing, `erased` stays true until ClearRecords.
    erased = erased || erase;
  }
  void InvalidateAll(bool /*erase*/) override { ++whole_repaints; }
  bool ShowsRegionOneToOne() const override { return zoom == 1; }
  bool MovePixels(const Rect& from, std::int32_t dy) override {
    moves.push_back(Move{from, dy});
    // Answers with `moves_pixels`, which is false unless a test sets it, so the test chooses what
    // the caller is told about the move.
    return moves_pixels;
  }

  void HideFrame(const TTreeObject& item, const Rect& /*clip*/) override {
    // Only an item already in `frames` logs a hide, so hiding an item twice, or one never shown,
    // records nothing.
    if (frames.erase(&item) != 0) {
      events.push_back("hide " + item.Name());
    }
  }
  void ShowFrame(const TTreeObject& item, const Rect& /*clip*/) override {
    // For example, a selected item with kState1 under a closed parent gets no frame. Once the
    // parent has kOpen, it is added and "show <name>" is logged, but only on the first such call.
    const bool reachable = item.Parent() == nullptr || item.Parent()->HasFlags(tree_flag::kOpen);
    if (item.HasFlags(tree_flag::kSelected) && item.HasFlags(tree_flag::kState1) && reachable &&
        frames.insert(&item).second) {
      events.push_back("show " + item.Name());
    }
  }
  std::int32_t FrameStyle(bool focused) const override {
    return focused ? focus_frame_style : frame_style;
  }
  Point ScreenOrigin() const override { return screen_origin; }
  void HideTextCaret(TTreePageObject& node) override {
    // Only clears the caret when it sits on this node; hiding any other node leaves it in place.
    if (caret == &node) {
      caret = nullptr;
    }
  }
  void ShowTextCaret(TTreePageObject& node) override { caret = &node; }
  void ScrollIntoView(const Rect& rect) override { scrolls.push_back(rect); }

  void SetRegionSize(std::int32_t width, std::int32_t height) override {
    sizes.push_back({width, height});
    // Also resizes the model, so the region's size matches what the view was asked for.
    region_.SetSize(width, height);
  }
  void RestoreRegionSize(std::int32_t width, std::int32_t height) override {
    restored_sizes.push_back({width, height});
    region_.SetSize(width, height);
  }
  void UpdateBackground() override { ++background_loads; }

  void ClearRecords() {
    invalidated.clear();
    moves.clear();
    events.clear();
    sizes.clear();
    restored_sizes.clear();
    scrolls.clear();
    whole_repaints = 0;
    background_loads = 0;
    erased = false;
  }

  std::int32_t zoom = 1;
  std::int32_t frame_style = 1;
  std::int32_t focus_frame_style = 2;
  Point screen_origin;
  std::set<const TTreeObject*> frames;
  const TTreePageObject* caret = nullptr;
  std::vector<Rect> invalidated;
  // MovePixels calls, answered by `moves_pixels`.
  struct Move {
    Rect from;
    std::int32_t dy;
  };
  std::vector<Move> moves;
  bool moves_pixels = false;
  std::vector<std::string> events;    // "show A", "hide A"
  std::vector<Point> sizes;           // SetRegionSize calls
  std::vector<Point> restored_sizes;  // RestoreRegionSize calls
  std::vector<Rect> scrolls;          // ScrollIntoView calls
  int whole_repaints = 0;
  int background_loads = 0;
  bool erased = false;

 private:
  RegionModel& region_;
  char handle_tag_ = 0;
};

}  // namespace captrix::testing
