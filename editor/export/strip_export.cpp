#include "editor/export/strip_export.h"

#include "document/manager/object_manager.h"
#include "document/tree/graphic_object_node.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "editor/canvas/region_window.h"
#include "editor/export/region_image_export.h"

namespace captrix {
namespace {

// Space left after the text in the running direction.
constexpr std::int32_t kTrailingSpace = 8;

// Rounds up to a multiple of `step`, a power of two.
constexpr std::int32_t RoundUp(std::int32_t value, std::int32_t step) {
  return (value + step - 1) & ~(step - 1);
}

}  // namespace

StripSize RollStripSize(std::int32_t region_width, const Rect& text_bounds) {
  return StripSize{RoundUp(region_width, 4), RoundUp(text_bounds.bottom + kTrailingSpace, 2)};
}

StripSize CrawlStripSize(std::int32_t region_height, const Rect& text_bounds) {
  return StripSize{RoundUp(text_bounds.right + kTrailingSpace, 4), RoundUp(region_height, 2)};
}

bool PrepareStrip(TTreeRegionWindow& window, StripDirection direction) {
  TTreeObjectManager& objects = window.ObjectManager();
  if (!objects.IsPageObjectFocused()) {
    return false;
  }
  auto& node = static_cast<TTreePageObject&>(*objects.Focus());
  if (node.Object() == nullptr) {
    return false;
  }
  objects.Modified(undo_flag::kNow, undo_kind::kChangeRegionSize);
  const ItemSize text = node.GetSize();
  node.SetSize(text.width, text.height);
  objects.HideTextCaret();
  const Rect bounds = node.Object()->GetBounds();
  const RegionModel& region = window.Region();
  const StripSize strip = direction == StripDirection::kRoll
                              ? RollStripSize(region.Width(), bounds)
                              : CrawlStripSize(region.Height(), bounds);
  window.SetRegionSize(strip.width, strip.height);
  window.UpdateBackground();
  window.InvalidateAll(false);
  objects.ShowTextCaret();
  return true;
}

void ExportRollImage(TTreeRegionWindow& window) {
  if (PrepareStrip(window, StripDirection::kRoll)) {
    CmExportImage(window, ExportPixels::kStraightColor);
  }
}

void ExportCrawlImage(TTreeRegionWindow& window) {
  if (PrepareStrip(window, StripDirection::kCrawl)) {
    CmExportImage(window, ExportPixels::kStraightColor);
  }
}

}  // namespace captrix
