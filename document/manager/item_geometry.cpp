// The item primitives of the object manager: places, sizes, moves, hit tests,
// paths and drawing.
#include "document/commands/object_names.h"
#include "document/manager/object_manager.h"
#include "document/region/region_view.h"
#include "document/tree/graphic_group.h"
#include "engine/core/saturate.h"

namespace captrix {

// Draws nothing when the root is absent or is not a graphic group; otherwise the graphic root
// draws into `pixels`, limited to `clip`.
void TTreeObjectManager::DrawObjects(std::span<Pixel32> pixels, const Rect& buffer,
                                     const Rect& clip) {
  if (TTreeGGroup* root = GraphicRoot(); root != nullptr) {
    root->Draw(pixels, buffer, clip);
  }
}

// Returns an empty list when there is no graphic root.
std::vector<DrawnObject> TTreeObjectManager::ObjectsToDraw() const {
  std::vector<DrawnObject> objects;
  if (const TTreeGGroup* root = GraphicRoot(); root != nullptr) {
    root->CollectDrawn(objects);
  }
  return objects;
}

// A hit test over candidates only. The point is taken into view coordinates, and each candidate
// rectangle is converted and grown by kFrameMargin. The first candidate in the NextSelected walk
// whose grown rectangle holds the point wins.
TTreeObject* TTreeObjectManager::SelectedItemAt(Point point) {
  const TTreeGGroup* root = GraphicRoot();
  if (root == nullptr) {
    return nullptr;
  }
  const Point at = view_ != nullptr ? view_->ToViewPoint(point) : point;
  // Grown in view pixels, so that the reach does not change with the zoom.
  const auto reaches = [this, at](const Rect& rect) {
    return Inflate(ToView(rect), kFrameMargin).Contains(at);
  };
  // A point outside the grown bounds of the whole picture returns before the walk starts.
  if (!reaches(root->GetBounds())) {
    return nullptr;
  }
  for (TTreeObject* node = Root(); node != nullptr; node = NextSelected(node)) {
    // Nodes without kState1 are skipped.
    if (!node->HasFlags(tree_flag::kState1)) {
      continue;
    }
    if (const TTreeGGroup* group = AsGraphicGroup(node); group != nullptr) {
      // An open group's members come later in display order.
      if (!group->HasFlags(tree_flag::kOpen) && reaches(group->GetBounds())) {
        return node;
      }
    } else if (const TTreeGObject* object = AsObjectNode(node);
               object != nullptr && object->Object() != nullptr &&
               reaches(object->Object()->Rectangle())) {
      return node;
    }
  }
  return nullptr;
}

// Gives kNoBounds for an item outside this tree, or for an object node that has no object.
Rect TTreeObjectManager::GetItemRect(const TTreeObject* item) const {
  if (!Contains(item)) {
    return kNoBounds;
  }
  if (const TTreeGGroup* group = AsGraphicGroup(item); group != nullptr) {
    return group->GetBounds();
  }
  if (const TTreeGObject* node = AsObjectNode(item); node != nullptr && node->Object() != nullptr) {
    return node->Object()->Rectangle();
  }
  return kNoBounds;
}

ItemSize TTreeObjectManager::GetItemSize(const TTreeObject* item) const {
  if (!Contains(item)) {
    return ItemSize{};
  }
  if (const TTreeGGroup* group = AsGraphicGroup(item); group != nullptr) {
    return group->GetSize();
  }
  if (const TTreeGObject* node = AsObjectNode(item); node != nullptr) {
    return node->GetSize();
  }
  return ItemSize{};
}

// Gives 0 for an item outside this tree or without an object; a graphic group reports
// name_type::kGroup.
std::int32_t TTreeObjectManager::GetItemType(const TTreeObject* item) const {
  if (!Contains(item)) {
    return 0;
  }
  if (item->IsA(classes::TTreeGGroup)) {
    return name_type::kGroup;
  }
  if (const TTreeGObject* node = AsObjectNode(item); node != nullptr && node->Object() != nullptr) {
    return node->Object()->TypeCode();
  }
  return 0;
}

// A group is moved through MoveItemBy, using its offset from its current top-left. For example,
// bounds with left 10 and top 20 and a target of (15, 5) give dx 5 and dy -15. The subtraction is
// done in 64 bits and then saturated, so x = INT32_MIN with left 1 yields INT32_MIN instead of
// wrapping.
void TTreeObjectManager::MoveItemTo(TTreeObject* item, std::int32_t x, std::int32_t y) {
  if (!Contains(item)) {
    return;
  }
  if (TTreeGGroup* group = AsGraphicGroup(item); group != nullptr) {
    const Rect bounds = group->GetBounds();
    MoveItemBy(item, SaturateToInt32(std::int64_t{x} - bounds.left),
               SaturateToInt32(std::int64_t{y} - bounds.top));
    return;
  }
  if (TTreeGObject* node = AsObjectNode(item); node != nullptr) {
    // Repainting both before and after the move invalidates the old place as well as the new one.
    RepaintItem(*node);
    node->MoveTo(x, y);
    RepaintItem(*node);
    MarkModified();
  }
}

void TTreeObjectManager::MoveItemBy(TTreeObject* item, std::int32_t dx, std::int32_t dy) {
  if (!Contains(item)) {
    return;
  }
  RepaintItem(*item);
  if (TTreeGGroup* group = AsGraphicGroup(item); group != nullptr) {
    group->MoveBy(dx, dy);
  } else if (TTreeGObject* node = AsObjectNode(item); node != nullptr) {
    node->MoveBy(dx, dy);
  }
  RepaintItem(*item);
  MarkModified();
}

void TTreeObjectManager::ResizeItem(TTreeObject* item, std::int32_t width, std::int32_t height) {
  if (!Contains(item)) {
    return;
  }
  RepaintItem(*item);
  if (TTreeGGroup* group = AsGraphicGroup(item); group != nullptr) {
    group->SetSize(width, height);
  } else if (TTreeGObject* node = AsObjectNode(item); node != nullptr) {
    node->SetSize(width, height);
  }
  RepaintItem(*item);
  MarkModified();
}

void TTreeObjectManager::SetItemBounds(TTreeObject* item, std::int32_t x, std::int32_t y,
                                       std::int32_t width, std::int32_t height) {
  if (!Contains(item)) {
    return;
  }
  // The frame stays hidden across both the move and the resize, and is shown again only at the
  // final bounds.
  HideItemFrame(item);
  MoveItemTo(item, x, y);
  ResizeItem(item, width, height);
  ShowItemFrame(item);
}

void TTreeObjectManager::MoveSelected(std::int32_t dx, std::int32_t dy) {
  // A zero offset returns before any frame is touched.
  if (dx == 0 && dy == 0) {
    return;
  }
  HideSelectionFrames();
  // All selection frames are hidden once, each item from OutermostSelected is moved, and the
  // frames are shown once at the end.
  for (TTreeObject* item : OutermostSelected()) {
    MoveItemBy(item, dx, dy);
  }
  ShowSelectionFrames();
}

TTreeObject* TTreeObjectManager::SelectableItem(TTreeObject* item) const {
  if (!Contains(item)) {
    return nullptr;
  }
  // Climbs while the parent is a closed group. The result is the ancestor whose parent is open, or
  // the root if no ancestor is open.
  while (item->Parent() != nullptr && !item->Parent()->HasFlags(tree_flag::kOpen)) {
    item = item->Parent();
  }
  return item;
}

// Builds the path from the item up to, but not including, the root, with each name prefixed by a
// backslash: item B inside group A gives "\A\B". `size` counts a terminator, so at most size - 1
// characters are kept; size 0, or the root itself, gives an empty string.
std::string TTreeObjectManager::GetItemPath(const TTreeObject* item, std::size_t size) const {
  std::string path;
  if (!Contains(item) || size == 0) {
    return path;
  }
  for (const TTreeObject* step = item; step != Root(); step = step->Parent()) {
    path.insert(0, step->Name());
    path.insert(0, 1, '\\');
  }
  if (path.size() > size - 1) {
    path.resize(size - 1);
  }
  return path;
}

bool TTreeObjectManager::ItemIntersects(const TTreeObject* item, const Rect& rect) const {
  if (!Contains(item)) {
    return false;
  }
  // Groups use IntersectsRect; an object node tests its object's rectangle for overlap with
  // `rect`.
  if (const TTreeGGroup* group = AsGraphicGroup(item); group != nullptr) {
    return group->IntersectsRect(rect);
  }
  if (const TTreeGObject* node = AsObjectNode(item); node != nullptr && node->Object() != nullptr) {
    return Overlaps(node->Object()->Rectangle(), rect);
  }
  return false;
}

}  // namespace captrix
