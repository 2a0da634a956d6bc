#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "document/tree/tree_group.h"

namespace captrix {

class RegionModel;

// A group of graphic objects, and the root of every region's tree. It keeps
// the region it is shown in and whether its cached bounds still hold; the
// region editor adds drawing and editing. User-interface thread only.
class TTreeGGroup : public TTreeGroup {
 public:
  // TTreeGroup's default node, without a region.
  TTreeGGroup() { kind_ = tree_kind::kGraphicGroup; }
  TTreeGGroup(std::string_view name, RegionModel* window, std::uint32_t flags);
  // A deep copy shown in the same region.
  explicit TTreeGGroup(const TTreeGGroup* source);
  TTreeGGroup(const TTreeGGroup& source) : TTreeGGroup(&source) {}

  const ClassRecord& ClassId() const override { return classes::TTreeGGroup; }

  std::unique_ptr<TTreeObject> Clone() const override;
  // The enclosing group's bounds no longer hold.
  [[nodiscard]] std::unique_ptr<TTreeObject> Unlink() override;
  // TTreeGroup's insertions, then the bounds are reset up the chain.
  TTreeObject* InsertChild(std::unique_ptr<TTreeObject>&& child, TTreeObject* sibling,
                           int mode) override;
  TTreeObject* AddChild(std::unique_ptr<TTreeObject>&& child, bool at_end) override;

  // Before a save: gives the object of every object node below a saved
  // index of 1, so that the writer numbers exactly these.
  void MarkObjectsForSaving() const;
  // Puts the region into this group and every group and object node below.
  void SetRegionWindow(RegionModel* window);
  // The cached bounds of this group and of every enclosing graphic group
  // no longer hold.
  void ResetBounds();

  RegionModel* Window() const { return window_; }
  bool BoundsValid() const { return bounds_valid_; }
  bool FrameShown() const { return frame_shown_; }

 private:
  RegionModel* window_ = nullptr;  // not owned
  bool bounds_valid_ = false;
  bool frame_shown_ = false;
};

// The parent of `node` when it is a graphic group, else null.
TTreeGGroup* ParentGraphicGroup(const TTreeObject& node);
// The bounds of the graphic groups around `node` no longer hold.
void ResetEnclosingBounds(const TTreeObject& node);

}  // namespace captrix
