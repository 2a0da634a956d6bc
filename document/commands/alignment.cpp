// Aligning, spacing and sizing the selected items. All geometry is in
// region pixels; halving truncates toward zero (-3 halved is -1).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "document/commands/command_dialogs.h"
#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/tree/graphic_group.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "engine/core/saturate.h"

namespace captrix {
namespace {

// Every centre and half-length below goes through this, so an odd sum loses its half: left 10 and
// right 15 give a centre of 12.
std::int64_t Half(std::int64_t value) {
  return value / 2;
}

// Lengths in 64 bits: the edges of an item are 32-bit values whose
// difference need not be one.
std::int64_t WidthOf(const Rect& rect) {
  return std::int64_t{rect.right} - rect.left;
}

std::int64_t HeightOf(const Rect& rect) {
  return std::int64_t{rect.bottom} - rect.top;
}

// The sum is formed in 64 bits, so two edges near the 32-bit limit cannot overflow before halving.
std::int64_t CentreX(const Rect& rect) {
  return Half(std::int64_t{rect.left} + rect.right);
}

std::int64_t CentreY(const Rect& rect) {
  return Half(std::int64_t{rect.top} + rect.bottom);
}

// The measures of one direction: the union's near and far edge, the sum of
// the lengths, the items ordered by their centres, and the spacing steps.
struct Axis {
  // low starts at the largest 32-bit value and high at the smallest, so the first measured item's
  // edges replace both.
  std::int64_t low = std::numeric_limits<std::int32_t>::max();
  std::int64_t high = std::numeric_limits<std::int32_t>::min();
  std::int64_t sum = 0;
  // x and y hold the same items, each sorted by its own centres, so the i-th entries of the two
  // orders are often different items.
  std::vector<TTreeObject*> order;
  // Both steps stay 0 unless there are at least two items.
  std::int64_t edge_step = 0;
  std::int64_t centre_step = 0;
  std::int64_t first_half = 0;  // half the length of the first in order
};

// The offset of `mode` for the i-th item of the axis (of n), whose near and
// far edge are `near` and `far`; `accumulated` runs along the items for the
// equal edge spacing.
std::int64_t Offset(std::uint32_t mode, const Axis& axis, std::size_t i, std::size_t n,
                    std::int64_t near, std::int64_t far, std::int64_t window_half,
                    std::int64_t& accumulated) {
  const std::int64_t centre = Half(near + far);
  // In both spacing modes the first and last item in centre order never move; a lone item is both.
  const bool end = i == 0 || i + 1 == n;
  std::int64_t offset = 0;
  switch (mode) {
    case align_mode::kLeftOrTop:
      offset = axis.low - near;
      break;
    case align_mode::kCentres:
      offset = Half(axis.low + axis.high) - centre;
      break;
    case align_mode::kRightOrBottom:
      offset = axis.high - far;
      break;
    case align_mode::kCentreInWindow:
      // The offset does not depend on the item: all items move by it together, keeping their
      // layout, until the union's centre lands on the region's centre.
      offset = window_half - Half(axis.low + axis.high);
      break;
    case align_mode::kSpaceEdges:
      // Item i's near edge goes to low plus the lengths and steps of the items before it: widths
      // 10, 20, 10 over 0..100 give sum 40 and step 30, so accumulated is 40 after the first item
      // and the middle item's near edge goes to 40.
      offset = end ? 0 : axis.low + accumulated - near;
      // accumulated grows for every item, the ends included, by its length before any move.
      accumulated += far - near + axis.edge_step;
      break;
    case align_mode::kSpaceCentres:
      // The centre goes to low plus first_half plus i steps: widths 10, 20, 10 over 0..100 give a
      // step of (100 - 5 - 5) / 2 = 45, so the middle centre goes to 50.
      offset = end ? 0
                   : axis.low + axis.first_half + axis.centre_step * static_cast<std::int64_t>(i) -
                         centre;
      break;
    default:
      // kNoChange and any unknown mode give offset 0, which the caller treats as no move.
      break;
  }
  return offset;
}

// An item enters before the first one whose centre is strictly greater:
// equal centres keep display order.
void InsertByCentre(std::vector<TTreeObject*>& order, std::vector<std::int64_t>& centres,
                    TTreeObject* item, std::int64_t centre) {
  // centres stays sorted because each value enters at its upper bound, and order takes the item at
  // the same index, so the two vectors stay parallel.
  const auto at = std::upper_bound(centres.begin(), centres.end(), centre);
  const auto index = at - centres.begin();
  centres.insert(at, centre);
  order.insert(order.begin() + index, item);
}

}  // namespace

void TTreeObjectManager::AlignSelected(std::uint32_t horizontal, std::uint32_t vertical) {
  const std::uint32_t no_vertical = align_mode::Vertical(align_mode::kNoChange);
  // Returns before any frame is hidden or any undo step is armed.
  if (SelectedCount() == 0 || (horizontal == align_mode::kNoChange && vertical == no_vertical)) {
    return;
  }
  Axis x;
  Axis y;
  std::vector<std::int64_t> x_centres;
  std::vector<std::int64_t> y_centres;
  for (TTreeObject* item : OutermostSelected()) {
    const Rect rect = GetItemRect(item);
    if (rect == kNoBounds) {
      continue;  // an empty group takes no part
    }
    x.low = std::min<std::int64_t>(x.low, rect.left);
    x.high = std::max<std::int64_t>(x.high, rect.right);
    y.low = std::min<std::int64_t>(y.low, rect.top);
    y.high = std::max<std::int64_t>(y.high, rect.bottom);
    // The sums of lengths feed edge_step, which shares out the free space left between the items.
    x.sum += WidthOf(rect);
    y.sum += HeightOf(rect);
    InsertByCentre(x.order, x_centres, item, CentreX(rect));
    InsertByCentre(y.order, y_centres, item, CentreY(rect));
  }
  const std::size_t n = x.order.size();
  // Zero when every selected item was an empty group.
  if (n == 0) {
    return;
  }
  HideSelectionFrames();
  SetUndoPending(undo_flag::kSecondHalf);

  // The first and last items of each centre order give first_half and the last half-length that
  // centre_step needs.
  const Rect first_x = GetItemRect(x.order.front());
  const Rect last_x = GetItemRect(x.order.back());
  const Rect first_y = GetItemRect(y.order.front());
  const Rect last_y = GetItemRect(y.order.back());
  x.first_half = Half(WidthOf(first_x));
  y.first_half = Half(HeightOf(first_y));
  if (n >= 2) {
    const auto gaps = static_cast<std::int64_t>(n - 1);
    // Negative when items overlap, and truncation leaves the remainder to the last gap, since the
    // last item does not move: span 100, lengths 41 and two gaps give a step of 29.
    x.edge_step = (x.high - x.low - x.sum) / gaps;
    y.edge_step = (y.high - y.low - y.sum) / gaps;
    x.centre_step = (x.high - x.low - x.first_half - Half(WidthOf(last_x))) / gaps;
    y.centre_step = (y.high - y.low - y.first_half - Half(HeightOf(last_y))) / gaps;
  }
  // The region's centre, in the same region pixels as the item edges.
  const std::int64_t window_x = Half(region_.Width());
  const std::int64_t window_y = Half(region_.Height());
  // The vertical mode sits 8 bits up; shifting it down lets Offset use the same cases for both
  // axes.
  const std::uint32_t vertical_mode = vertical >> 8;

  std::int64_t x_accumulated = 0;
  std::int64_t y_accumulated = 0;
  for (std::size_t i = 0; i < n; ++i) {
    TTreeObject* item = x.order[i];
    // Read fresh for each axis, since y.order[i] may be another item, possibly one this loop has
    // already moved horizontally.
    Rect rect = GetItemRect(item);
    const std::int64_t dx =
        Offset(horizontal, x, i, n, rect.left, rect.right, window_x, x_accumulated);
    // Only a moving item arms an undo record, and the 64-bit offset is saturated to 32 bits before
    // the move.
    if (dx != 0) {
      RecordArmed(undo_kind::kAlignSelected);
      MoveItemBy(item, SaturateToInt32(dx), 0);
    }
    item = y.order[i];
    rect = GetItemRect(item);
    const std::int64_t dy =
        Offset(vertical_mode, y, i, n, rect.top, rect.bottom, window_y, y_accumulated);
    if (dy != 0) {
      RecordArmed(undo_kind::kAlignSelected);
      MoveItemBy(item, 0, SaturateToInt32(dy));
    }
  }
  ShowSelectionFrames();
}

void TTreeObjectManager::ResizeSelected(std::uint32_t width_mode, std::uint32_t height_mode,
                                        std::int32_t width, std::int32_t height) {
  // Height modes are read 4 bits up (height_mode >> 4 below); with no change on both axes nothing
  // is measured.
  if (width_mode == resize_mode::kNoChange &&
      height_mode == resize_mode::Height(resize_mode::kNoChange)) {
    return;
  }
  // The items alignment measures: an empty group's stand-in bounds would
  // make every item the smallest size.
  std::vector<TTreeObject*> items;
  // The smallest sizes start at the 32-bit maximum so that the first item's size replaces them.
  std::int32_t smallest_w = std::numeric_limits<std::int32_t>::max();
  std::int32_t largest_w = 0;
  std::int32_t smallest_h = std::numeric_limits<std::int32_t>::max();
  std::int32_t largest_h = 0;
  for (TTreeObject* item : OutermostSelected()) {
    const Rect rect = GetItemRect(item);
    if (rect == kNoBounds) {
      continue;
    }
    items.push_back(item);
    // A 64-bit length is saturated to 32 bits before it is compared.
    const std::int32_t item_width = SaturateToInt32(WidthOf(rect));
    const std::int32_t item_height = SaturateToInt32(HeightOf(rect));
    smallest_w = std::min(smallest_w, item_width);
    largest_w = std::max(largest_w, item_width);
    smallest_h = std::min(smallest_h, item_height);
    largest_h = std::max(largest_h, item_height);
  }
  if (items.empty()) {
    return;
  }
  SetUndoPending(undo_flag::kSecondHalf);
  HideSelectionFrames();
  // Any other mode, no change included, keeps the item's own size: with widths 30 and 50 and
  // kLargest, both end at 50, and only the item that was 30 wide is resized.
  const auto pick = [](std::uint32_t mode, std::int32_t smallest, std::int32_t largest,
                       std::int32_t given, std::int32_t own) {
    switch (mode) {
      case resize_mode::kSmallest:
        return smallest;
      case resize_mode::kLargest:
        return largest;
      case resize_mode::kGiven:
        return given;
      default:
        return own;
    }
  };
  for (TTreeObject* item : items) {
    const Rect rect = GetItemRect(item);
    const std::int32_t own_width = SaturateToInt32(WidthOf(rect));
    const std::int32_t own_height = SaturateToInt32(HeightOf(rect));
    const std::int32_t new_width = pick(width_mode, smallest_w, largest_w, width, own_width);
    const std::int32_t new_height =
        pick(height_mode >> 4, smallest_h, largest_h, height, own_height);
    // An item already at its new size gets neither an undo record nor a resize.
    if (new_width != own_width || new_height != own_height) {
      RecordArmed(undo_kind::kResizeSelected);
      ResizeItem(item, new_width, new_height);
    }
  }
  ShowSelectionFrames();
}

void TTreeObjectManager::EditItemSize(TTreeObject* item) {
  ObjectCommandDialogs* dialogs = InstalledObjectCommandDialogs();
  // An item outside the tree, or no installed dialogs, leaves everything as it is.
  if (!Contains(item) || dialogs == nullptr) {
    return;
  }
  const Rect rect = GetItemRect(item);
  const ItemSize natural = GetItemSize(item);
  HideTextCaret();
  // The dialog starts at the item's current size and shows its natural size beside it.
  const SizeChoice shown{SaturateToInt32(WidthOf(rect)), SaturateToInt32(HeightOf(rect))};
  const std::optional<SizeChoice> chosen =
      dialogs->ResizeObject(Owner(), shown, SizeChoice{natural.width, natural.height});
  // Cancel, or OK on the same size, records no undo step.
  if (chosen.has_value() && (chosen->width != shown.width || chosen->height != shown.height)) {
    // The undo kind is offset by the item's type code.
    Record(undo_kind::kChangeSize + GetItemType(item));
    HideItemFrame(item);
    // The top-left corner stays where it is; only the width and height change.
    SetItemBounds(item, rect.left, rect.top, chosen->width, chosen->height);
    ShowItemFrame(item);
  }
  // Every path after the caret was hidden reaches here, so the caret is always shown again.
  ShowTextCaret();
}

}  // namespace captrix
