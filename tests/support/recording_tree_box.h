#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/tree/tree_box_view.h"
#include "document/tree/tree_object.h"

namespace captrix::testing {

// A tree box that records what its manager asks of it. Rows are kRowHeight
// pixels high and indented kIndent pixels per level; a label is kLabelWidth
// wide after the indent.
class RecordingTreeBox final : public TreeBoxView {
 public:
  static constexpr std::int32_t kRowHeight = 18;
  static constexpr std::int32_t kIndent = 25;
  static constexpr std::int32_t kLabelWidth = 60;
  static constexpr std::int32_t kContentWidth = 300;

  void SetManager(TTreeManager* new_manager) override {
    manager = new_manager;
    events.emplace_back("manager");
  }
  void MarkLayoutStale() override { events.emplace_back("layout"); }
  void SetRelayoutFlag() override {
    relayout = true;
    events.emplace_back("relayout");
  }
  void InvalidateWindow() override { events.emplace_back("invalidate"); }
  void InvalidateRect(const Rect& rect) override { invalidated.push_back(rect); }
  std::int32_t ContentWidth() override { return kContentWidth; }
  Rect RowRect(const TTreeObject& node, std::int32_t index) override {
    return Rect{node.Depth() * kIndent, index * kRowHeight, node.Depth() * kIndent + kLabelWidth,
                (index + 1) * kRowHeight};
  }
  Rect LabelRect(const TTreeObject& node, std::int32_t index) override {
    return Rect{node.Depth() * kIndent + 20, index * kRowHeight + 2,
                node.Depth() * kIndent + 20 + kLabelWidth, (index + 1) * kRowHeight - 2};
  }
  void Refresh() override { events.emplace_back("refresh"); }
  void UpdateNode(TTreeObject& node) override { updated.push_back(node.Name()); }
  std::optional<std::int32_t> FirstShownRow() const override { return first_shown_row; }
  Rect OffsetRectByScroll(const Rect& rect) const override {
    const std::int32_t dy = first_shown_row.value_or(0) * kRowHeight;
    return Rect{rect.left, rect.top - dy, rect.right, rect.bottom - dy};
  }

  // The rectangle Notify invalidates for a label at `index` and `depth`.
  static Rect LabelRepaint(std::int32_t depth, std::int32_t index) {
    return Rect{depth * kIndent + 20, index * kRowHeight + 1, depth * kIndent + 20 + kLabelWidth,
                (index + 1) * kRowHeight - 1};
  }

  void ClearRecords() {
    events.clear();
    invalidated.clear();
    updated.clear();
    relayout = false;
  }

  TTreeManager* manager = nullptr;
  std::optional<std::int32_t> first_shown_row;  // nothing: the box does not scroll
  bool relayout = false;
  std::vector<std::string> events;
  std::vector<Rect> invalidated;
  std::vector<std::string> updated;
};

}  // namespace captrix::testing
