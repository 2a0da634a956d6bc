/*
 * Implements the graphic group node: a tree group whose members are nested graphic groups and
 * object nodes, with lazily cached bounds, recursive geometry edits, drawing, hit tests and a
 * selection frame. Almost every method walks the members from FirstChild through Next. Nested
 * groups are handled by recursion through AsGraphicGroup, and object nodes are handled through
 * AsObjectNode. Any insertion, move or resize clears the cached bounds of this group and of every
 * enclosing graphic group, so the next GetBounds recomputes them. Moves and resizes take the frame
 * off the picture first and put it back afterwards only if it was shown before.
 */
#include "document/tree/graphic_group.h"

#include <algorithm>
#include <utility>

#include "document/region/region_model.h"
#include "document/region/region_view.h"
#include "document/tree/graphic_object_node.h"
#include "document/tree/selection_frame.h"
#include "engine/core/saturate.h"

namespace captrix {

TTreeGGroup::TTreeGGroup(std::string_view name, RegionModel* window, std::uint32_t flags)
    : TTreeGroup(name, flags), window_(window) {
  kind_ = tree_kind::kGraphicGroup;
}

// A null source leaves the region null; the kind is set in the body so that the copy reports
// itself as a graphic group.
TTreeGGroup::TTreeGGroup(const TTreeGGroup* source)
    : TTreeGroup(source), window_(source != nullptr ? source->window_ : nullptr) {
  kind_ = tree_kind::kGraphicGroup;
}

std::unique_ptr<TTreeObject> TTreeGGroup::Clone() const {
  return std::make_unique<TTreeGGroup>(this);
}

std::unique_ptr<TTreeObject> TTreeGGroup::Unlink() {
  // No frame stays on the picture for a subtree that leaves the tree.
  HideAllFramesNow();
  // Done while this group is still in the tree, so that ParentGraphicGroup can still reach the
  // group whose bounds included this subtree.
  ResetEnclosingBounds(*this);
  return TTreeGroup::Unlink();
}

TTreeObject* TTreeGGroup::InsertChild(std::unique_ptr<TTreeObject>&& child, TTreeObject* sibling,
                                      int mode) {
  TTreeObject* inserted = TTreeGroup::InsertChild(std::move(child), sibling, mode);
  if (inserted != nullptr) {
    // Only a successful insertion resets the bounds; ResetBounds starts at this group and climbs,
    // so every enclosing graphic group recomputes on its next GetBounds.
    ResetBounds();
  }
  return inserted;
}

TTreeObject* TTreeGGroup::AddChild(std::unique_ptr<TTreeObject>&& child, bool at_end) {
  TTreeObject* added = TTreeGroup::AddChild(std::move(child), at_end);
  if (added != nullptr) {
    ResetBounds();
  }
  return added;
}

// Recurses through nested groups; object nodes without an object, and members that are neither
// kind, are passed over.
void TTreeGGroup::MarkObjectsForSaving() const {
  for (const TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    if (child->IsA(classes::TTreeGGroup)) {
      static_cast<const TTreeGGroup*>(child)->MarkObjectsForSaving();
    } else if (const TTreeGObject* node = AsObjectNode(child);
               node != nullptr && node->Object() != nullptr) {
      node->Object()->SetSavedIndex(1);
    }
  }
}

void TTreeGGroup::SetRegionWindow(RegionModel* window) {
  // The group's own region is set before the members', and nested groups pass it on recursively.
  window_ = window;
  for (TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    if (child->IsA(classes::TTreeGGroup)) {
      static_cast<TTreeGGroup*>(child)->SetRegionWindow(window);
    } else if (TTreeGObject* node = AsObjectNode(child); node != nullptr) {
      node->SetWindow(window);
    }
  }
}

void TTreeGGroup::ResetBounds() {
  // Climbs while the parent is a graphic group and stops at the first parent of another kind or at
  // the root; for nested groups A > B > C, a call on C clears C, B and A.
  for (TTreeGGroup* group = this; group != nullptr; group = ParentGraphicGroup(*group)) {
    group->bounds_valid_ = false;
  }
}

Rect TTreeGGroup::GetBounds() const {
  if (bounds_valid_) {
    return bounds_;
  }
  // The `any` flag makes the first contributing rectangle replace kNoBounds instead of being
  // united with it, so the sentinel never enters the union.
  bool any = false;
  Rect bounds = kNoBounds;
  for (const TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    Rect rect;
    if (const TTreeGGroup* group = AsGraphicGroup(child); group != nullptr) {
      // An empty member group would only yield kNoBounds, so it is skipped before asking.
      if (!group->HasChildren()) {
        continue;
      }
      rect = group->GetBounds();
      if (rect == kNoBounds) {
        continue;  // members that are all empty groups add nothing
      }
    } else if (const TTreeGObject* node = AsObjectNode(child);
               node != nullptr && node->Object() != nullptr) {
      rect = node->Object()->Rectangle();
    } else {
      continue;
    }
    bounds = any ? Union(bounds, rect) : rect;
    any = true;
  }
  // Stored even when the result is kNoBounds; the mutable members let this const method fill the
  // cache.
  bounds_ = bounds;
  bounds_valid_ = true;
  return bounds_;
}

ItemSize TTreeGGroup::GetSize() const {
  const Rect bounds = GetBounds();
  return ItemSize{bounds.Width(), bounds.Height()};
}

void TTreeGGroup::MoveBy(std::int32_t dx, std::int32_t dy) {
  // An anchor anywhere refuses the whole move rather than moving only the free members, so the
  // members keep their places relative to each other.
  if ((dx == 0 && dy == 0) || HasFlags(tree_flag::kState2) || AnyState2()) {
    return;
  }
  // Taken before HideFrameNow so that the frame is only put back when it was shown on entry.
  const bool shown = frame_.Shown();
  HideFrameNow();
  ResetBounds();
  for (TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    if (TTreeGGroup* group = AsGraphicGroup(child); group != nullptr) {
      group->MoveBy(dx, dy);
    } else if (TTreeGObject* node = AsObjectNode(child); node != nullptr) {
      node->MoveBy(dx, dy);
    }
  }
  if (shown) {
    ShowFrameNow();
  }
}

void TTreeGGroup::SetSize(std::int32_t width, std::int32_t height) {
  // Sizes below 4 are raised to 4 before they are compared with the current bounds.
  width = std::max(width, 4);
  height = std::max(height, 4);
  // The old bounds are read before ResetBounds; they are the scale's base for every member below.
  const Rect bounds = GetBounds();
  // Empty or flat bounds give no scale to work from.
  if (HasFlags(tree_flag::kOpen | tree_flag::kState2) || !HasChildren() || bounds == kNoBounds ||
      bounds.Width() <= 0 || bounds.Height() <= 0 ||
      (width == bounds.Width() && height == bounds.Height())) {
    return;
  }
  const bool shown = frame_.Shown();
  HideFrameNow();
  ResetBounds();
  // In single precision, as the sizes have always been scaled.
  const float sx = static_cast<float>(width) / static_cast<float>(bounds.Width());
  // Example: bounds with left 100 and width 200, target width 300, give sx = 1.5.
  const float sy = static_cast<float>(height) / static_cast<float>(bounds.Height());
  // Lengths come in as 64-bit so that a coordinate minus the bounds' edge cannot overflow; adding
  // 0.5 before TruncateToInt32 rounds a non-negative product to the nearest integer.
  const auto scaled = [](std::int64_t length, float scale) {
    return TruncateToInt32(static_cast<double>(static_cast<float>(length) * scale) + 0.5);
  };
  for (TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    TTreeGGroup* group = AsGraphicGroup(child);
    TTreeGObject* node = AsObjectNode(child);
    Rect rect;
    // A member group without members has no bounds to scale and is skipped, like an object node
    // without an object.
    if (group != nullptr && group->HasChildren()) {
      rect = group->GetBounds();
    } else if (node != nullptr && node->Object() != nullptr) {
      rect = node->Object()->Rectangle();
    } else {
      continue;
    }
    // Offsets are taken from the bounds' left and top, scaled, then added back, so the group's
    // top-left corner stays put. With sx = 1.5, a member at left 150 gets 50 × 1.5 + 0.5 = 75.5,
    // giving 75, and ends at left 175.
    const std::int32_t left = SaturateToInt32(scaled(std::int64_t{rect.left} - bounds.left, sx) +
                                              std::int64_t{bounds.left});
    const std::int32_t top =
        SaturateToInt32(scaled(std::int64_t{rect.top} - bounds.top, sy) + std::int64_t{bounds.top});
    // With the same scale, a width of 40 becomes 40 × 1.5 + 0.5 = 60.5, which gives 60.
    const std::int32_t new_width = scaled(rect.Width(), sx);
    const std::int32_t new_height = scaled(rect.Height(), sy);
    // A nested group is moved by the difference and then scaled recursively. An anchored nested
    // group or node refuses both calls and keeps its place and size.
    if (group != nullptr) {
      group->MoveBy(SaturateToInt32(std::int64_t{left} - rect.left),
                    SaturateToInt32(std::int64_t{top} - rect.top));
      group->SetSize(new_width, new_height);
    } else {
      node->MoveTo(left, top);
      node->SetSize(new_width, new_height);
    }
  }
  if (shown) {
    ShowFrameNow();
  }
}

// Each object node decides for itself whether its effects are locked; the group applies no check
// of its own.
void TTreeGGroup::SetEffectList(TLNEffectList* list) {
  for (TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    if (TTreeGGroup* group = AsGraphicGroup(child); group != nullptr) {
      group->SetEffectList(list);
    } else if (TTreeGObject* node = AsObjectNode(child); node != nullptr) {
      node->SetEffectList(list);
    }
  }
}

// Only text box nodes take the font change; other object nodes are passed over.
void TTreeGGroup::ChangeFont(const FontChange& change) {
  for (TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    if (TTreeGGroup* group = AsGraphicGroup(child); group != nullptr) {
      group->ChangeFont(change);
    } else if (child->IsA(classes::TTreePageObject)) {
      static_cast<TTreePageObject*>(child)->ChangeFont(change);
    }
  }
}

bool TTreeGGroup::IntersectsRect(const Rect& rect) const {
  // The cached bounds reject quickly; only when they overlap are the members asked one by one.
  if (!Overlaps(GetBounds(), rect)) {
    return false;
  }
  for (const TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    if (const TTreeGGroup* group = AsGraphicGroup(child); group != nullptr) {
      if (group->IntersectsRect(rect)) {
        return true;
      }
    } else if (const TTreeGObject* node = AsObjectNode(child);
               node != nullptr && node->Object() != nullptr &&
               Overlaps(node->Object()->Rectangle(), rect)) {
      return true;
    }
  }
  return false;
}

// Walks the same order as Draw, so the collected list reproduces the painting order; hidden or
// empty nodes give no entry.
void TTreeGGroup::CollectDrawn(std::vector<DrawnObject>& objects) const {
  for (const TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    if (const TTreeGGroup* group = AsGraphicGroup(child); group != nullptr) {
      group->CollectDrawn(objects);
    } else if (const TTreeGObject* node = AsObjectNode(child); node != nullptr) {
      if (const std::optional<DrawnObject> drawn = node->Drawn()) {
        objects.push_back(*drawn);
      }
    }
  }
}

void TTreeGGroup::Draw(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip) {
  for (TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    if (TTreeGGroup* group = AsGraphicGroup(child); group != nullptr) {
      group->Draw(pixels, buffer, clip);
    } else if (TTreeGObject* node = AsObjectNode(child); node != nullptr) {
      node->Draw(pixels, buffer, clip);
    }
  }
}

// --- Frames and hit tests ----------------------------------------------------------

RegionView* TTreeGGroup::View() const {
  // Null while the group has no region, so callers then work in region pixels without conversion.
  return window_ != nullptr ? window_->Objects().View() : nullptr;
}

Rect TTreeGGroup::GetVisibleBounds() const {
  bool any = false;
  // Starts as the empty Rect{} rather than kNoBounds, and the result is not written to the cache.
  Rect bounds{};
  for (const TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    Rect rect;
    if (const TTreeGGroup* group = AsGraphicGroup(child); group != nullptr) {
      if (!group->HasChildren() || !group->AnyState1()) {
        continue;
      }
      rect = group->GetVisibleBounds();
    } else if (const TTreeGObject* node = AsObjectNode(child);
               node != nullptr && node->Object() != nullptr && node->HasFlags(tree_flag::kState1)) {
      // Uses the object's drawing bounds rather than its Rectangle, unlike GetBounds.
      rect = node->Object()->GetBounds();
    } else {
      continue;
    }
    bounds = any ? Union(bounds, rect) : rect;
    any = true;
  }
  return bounds;
}

std::int32_t TTreeGGroup::InsideHitCode() const {
  return HasFlags(tree_flag::kSelected) ? hit_code::kSelectedGroup : hit_code::kGroup;
}

TTreeObject* TTreeGGroup::HitTest(Point point, std::int32_t& code) {
  code = hit_code::kNothing;
  // Returns before any geometry is computed for an empty group or one with no visible member.
  if (!HasChildren() || !AnyState1()) {
    return nullptr;
  }
  const RegionView* view = View();
  const Rect bounds = GetBounds();
  const Rect rect = view != nullptr ? view->ToViewRect(bounds) : bounds;
  // The test rectangle is in view pixels when a view exists; it is widened by kHandleSize so that
  // handles drawn just outside the bounds still count.
  if (!Inflate(rect, kHandleSize).Contains(point)) {
    return nullptr;
  }
  // A group is reachable when it has no parent or its parent is open.
  const bool reachable = Parent() == nullptr || Parent()->HasFlags(tree_flag::kOpen);
  if (HasFlags(tree_flag::kSelected)) {
    const std::int32_t hit = FrameHitTest(rect, point);
    if (hit == hit_code::kNothing) {
      return nullptr;
    }
    if (hit == hit_code::kObject) {
      code = InsideHitCode();
      return this;
    }
    // An inside hit always answers. Frame band and handle hits answer only when nothing is
    // anchored and the group is reachable.
    if (HasFlags(tree_flag::kState2) || AnyState2() || !reachable) {
      return nullptr;
    }
    code = hit;
    return this;
  }
  // Unselected: the first member hit is remembered, but a frame band or handle hit returns at
  // once. If member 1 is hit inside and member 2 on a handle, member 2 wins with its handle code.
  TTreeObject* found = nullptr;
  std::int32_t found_code = hit_code::kNothing;
  for (TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    std::int32_t child_code = hit_code::kNothing;
    TTreeObject* hit = nullptr;
    if (TTreeGGroup* group = AsGraphicGroup(child); group != nullptr) {
      if (group->HasChildren()) {
        hit = group->HitTest(point, child_code);
      }
    } else if (TTreeGObject* node = AsObjectNode(child); node != nullptr) {
      hit = node->HitTest(point, child_code);
    }
    if (hit == nullptr) {
      continue;
    }
    if (child_code == hit_code::kFrame || hit_code::IsHandle(child_code)) {
      code = child_code;
      return hit;
    }
    if (found == nullptr) {
      found = hit;
      found_code = child_code;
    }
  }
  if (found == nullptr) {
    return nullptr;
  }
  // A closed group answers for its members with itself and its own inside code.
  if (!HasFlags(tree_flag::kOpen)) {
    code = InsideHitCode();
    return this;
  }
  code = found_code;
  return found;
}

void TTreeGGroup::ShowFrame(FramePainter& painter, const Rect& clip) const {
  // Evaluated by the frame only when it draws, so the conditions are read at that moment.
  const auto may_show = [this] {
    const bool reachable = Parent() == nullptr || Parent()->HasFlags(tree_flag::kOpen);
    return AnyState1() && HasFlags(tree_flag::kSelected) && reachable;
  };
  // Always yields a rectangle, possibly kNoBounds, unlike an object node's, which may have none.
  const auto rect_of = [this] { return std::optional<Rect>(GetBounds()); };
  frame_.Show(painter, View(), may_show, rect_of, HasFlags(tree_flag::kFocus), clip);
}

void TTreeGGroup::HideFrame(FramePainter& painter, const Rect& /*clip*/) const {
  frame_.Hide(painter, View());
}

void TTreeGGroup::ShowFrameNow() {
  frame_.ShowNow(View(), *this);
}

void TTreeGGroup::HideFrameNow() {
  // The view is passed as a lambda, so it is looked up only when the frame needs it.
  frame_.HideNow([this] { return View(); }, *this);
}

void TTreeGGroup::HideAllFramesNow() {
  // The group's own frame goes first, then the members' frames recursively.
  HideFrameNow();
  for (TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    if (TTreeGGroup* group = AsGraphicGroup(child); group != nullptr) {
      group->HideAllFramesNow();
    } else if (TTreeGObject* node = AsObjectNode(child); node != nullptr) {
      node->HideFrameNow();
    }
  }
}

void TTreeGGroup::InvalidateBounds(bool erase) const {
  // An open group repaints nothing, and neither do its members.
  if (HasFlags(tree_flag::kOpen)) {
    return;
  }
  for (const TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    if (const TTreeGGroup* group = AsGraphicGroup(child); group != nullptr) {
      group->InvalidateBounds(erase);
    } else if (const TTreeGObject* node = AsObjectNode(child); node != nullptr) {
      node->InvalidateBounds(erase);
    }
  }
}

TTreeGGroup* AsGraphicGroup(TTreeObject* node) {
  return node != nullptr && node->IsA(classes::TTreeGGroup) ? static_cast<TTreeGGroup*>(node)
                                                            : nullptr;
}

const TTreeGGroup* AsGraphicGroup(const TTreeObject* node) {
  return node != nullptr && node->IsA(classes::TTreeGGroup) ? static_cast<const TTreeGGroup*>(node)
                                                            : nullptr;
}

// A parent that is a plain tree group gives null, which stops ResetBounds' climb.
TTreeGGroup* ParentGraphicGroup(const TTreeObject& node) {
  TTreeGroup* parent = node.Parent();
  return parent != nullptr && parent->IsA(classes::TTreeGGroup) ? static_cast<TTreeGGroup*>(parent)
                                                                : nullptr;
}

void ResetEnclosingBounds(const TTreeObject& node) {
  if (TTreeGGroup* parent = ParentGraphicGroup(node); parent != nullptr) {
    parent->ResetBounds();
  }
}

}  // namespace captrix
