#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "document/tree/graphic_object_node.h"
#include "document/tree/node_frame.h"
#include "document/tree/selection_frame.h"
#include "document/tree/tree_group.h"
#include "engine/core/geometry.h"

namespace captrix {

class FramePainter;
class RegionModel;
class RegionView;
class TLFont;
class TLNEffectList;

// The bounds of a group without members.
inline constexpr Rect kNoBounds{-10, -10, -10, -10};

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
  // Takes every frame of the subtree off the picture; the enclosing
  // group's bounds no longer hold.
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

  // The union of the members' rectangles (hidden ones too; groups without
  // members add nothing), kNoBounds when nothing adds. Cached.
  Rect GetBounds() const;
  // The size of the bounds.
  ItemSize GetSize() const;
  // Every member moves; nothing for (0, 0), or when the group or any member
  // at any depth is anchored.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Scales the members' places and sizes so that the bounds take the size
  // (each side at least 4); nothing while the group is open or anchored,
  // when the size is already so, or when the bounds are empty or of zero
  // size (nothing to scale from). Anchored members keep theirs.
  void SetSize(std::int32_t width, std::int32_t height);
  // To every object node below (each keeps its own lock).
  void SetEffectList(TLNEffectList* list);
  // To every text box node below.
  void ChangeFont(const FontChange& change);
  // True when the bounds and some member's rectangle overlap `rect`.
  bool IntersectsRect(const Rect& rect) const;
  // Paints the members in order, groups recursively: the first lies in
  // front.
  void Draw(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip);
  // Appends what Draw paints, in its order.
  void CollectDrawn(std::vector<DrawnObject>& objects) const;

  // --- Frames and hit tests in the window (view pixels) ---------------------------

  // The union of the drawing bounds of the visible members (nested groups
  // with a visible member), (0, 0, 0, 0) when nothing adds. Not cached.
  Rect GetVisibleBounds() const;
  // hit_code::kSelectedGroup when selected, else hit_code::kGroup.
  std::int32_t InsideHitCode() const;
  // The node under `point` and its hit code, or null with kNothing. A
  // selected group answers as a whole (its frame only when neither it nor
  // a member is anchored and its parent is absent or open); otherwise the
  // members are asked in order, the first hit on a frame band or a handle
  // winning at once. A closed group answers for a member hit with itself.
  TTreeObject* HitTest(Point point, std::int32_t& code);
  // The frame around the bounds, as an object node's; drawn only while
  // the group has a visible member, is selected and is reachable.
  void ShowFrame(FramePainter& painter, const Rect& clip) const;
  void HideFrame(FramePainter& painter, const Rect& clip) const;
  void ShowFrameNow();
  void HideFrameNow();
  // This group's frame, then every frame below it.
  void HideAllFramesNow();
  // A closed group repaints its members; an open one nothing.
  void InvalidateBounds(bool erase) const;

  RegionModel* Window() const { return window_; }
  bool BoundsValid() const { return bounds_valid_; }
  bool FrameShown() const { return frame_.Shown(); }

 private:
  RegionView* View() const;

  RegionModel* window_ = nullptr;  // not owned
  mutable bool bounds_valid_ = false;
  mutable Rect bounds_ = kNoBounds;
  // What is on the picture, not part of the document.
  mutable NodeFrame frame_;
};

// `node` as a graphic group, or null.
TTreeGGroup* AsGraphicGroup(TTreeObject* node);
const TTreeGGroup* AsGraphicGroup(const TTreeObject* node);

// The parent of `node` when it is a graphic group, else null.
TTreeGGroup* ParentGraphicGroup(const TTreeObject& node);
// The bounds of the graphic groups around `node` no longer hold.
void ResetEnclosingBounds(const TTreeObject& node);

}  // namespace captrix
