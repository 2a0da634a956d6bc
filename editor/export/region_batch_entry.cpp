#include "editor/export/region_batch_entry.h"

#include "document/batch/text_fill.h"
#include "document/region/region_model.h"
#include "editor/canvas/region_window.h"
#include "editor/export/region_image_export.h"

namespace captrix {

RegionModel& RegionWindowBatchEntry::Region() {
  return window_.Region();
}

bool RegionWindowBatchEntry::SetTextBoxTexts(std::span<const NamedText> texts,
                                             const UnheldCharacter& unheld) {
  return captrix::SetTextBoxTexts(window_.ObjectManager(), texts, unheld);
}

bool RegionWindowBatchEntry::LoadFirstTextBoxFile(const std::string& path,
                                                  const UnheldCharacter& unheld) {
  return captrix::LoadFirstTextBoxFile(window_.ObjectManager(), path, unheld);
}

bool RegionWindowBatchEntry::FitRegionToText(std::int32_t margin_x, std::int32_t margin_y) {
  return captrix::FitRegionToText(window_.ObjectManager(), margin_x, margin_y);
}

std::optional<BatchImage> RegionWindowBatchEntry::RenderImage(const std::string& path) {
  std::optional<std::vector<Pixel32>> pixels = RenderImageForFile(window_, path);
  if (!pixels) {
    return std::nullopt;
  }
  const RegionModel& region = window_.Region();
  return BatchImage{std::move(*pixels), region.Width(), region.Height()};
}

}  // namespace captrix
