#include "editor/export/region_batch_entry.h"

#include "document/batch/text_fill.h"
#include "editor/canvas/region_window.h"
#include "editor/export/region_image_export.h"

namespace captrix {

RegionModel& RegionWindowBatchEntry::Region() {
  return window_.Region();
}

void RegionWindowBatchEntry::SetTextBoxTexts(std::span<const NamedText> texts) {
  captrix::SetTextBoxTexts(window_.ObjectManager(), texts);
}

bool RegionWindowBatchEntry::LoadFirstTextBoxFile(const std::string& path) {
  return captrix::LoadFirstTextBoxFile(window_.ObjectManager(), path);
}

bool RegionWindowBatchEntry::FitRegionToText(std::int32_t margin_x, std::int32_t margin_y) {
  return captrix::FitRegionToText(window_.ObjectManager(), margin_x, margin_y);
}

bool RegionWindowBatchEntry::ExportImageFile(const std::string& path) {
  return captrix::ExportImageFile(window_, path);
}

}  // namespace captrix
