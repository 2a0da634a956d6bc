#include "editor/export/region_batch_entry.h"

#include "document/batch/text_fill.h"
#include "document/batch/used_textures.h"
#include "document/region/region_model.h"
#include "editor/background/background_image.h"
#include "editor/canvas/region_frame_link.h"
#include "editor/canvas/region_window.h"
#include "editor/export/region_image_export.h"

namespace captrix {

RegionModel& RegionWindowBatchEntry::Region() {
  return window_.Region();
}

bool RegionWindowBatchEntry::SetTextBoxTexts(std::span<const NamedText> texts,
                                             const LetterNoteSink& notes) {
  return captrix::SetTextBoxTexts(window_.ObjectManager(), texts, notes);
}

bool RegionWindowBatchEntry::LoadFirstTextBoxFile(const std::string& path,
                                                  const LetterNoteSink& notes) {
  return captrix::LoadFirstTextBoxFile(window_.ObjectManager(), path, notes);
}

bool RegionWindowBatchEntry::FitRegionToText(std::int32_t margin_x, std::int32_t margin_y) {
  return captrix::FitRegionToText(window_.ObjectManager(), margin_x, margin_y);
}

std::int32_t RegionWindowBatchEntry::HiddenTextLines() {
  return captrix::HiddenTextLines(window_.ObjectManager());
}

std::vector<std::string> RegionWindowBatchEntry::PictureFiles() {
  std::vector<std::string> files;
  const RegionState& state = window_.Region().State();
  if (state.placement != 0 && !state.background_name.empty()) {
    // Named as the window loads it: beside the region file unless absolute.
    const RegionFrameLink* frame = window_.Frame();
    files.push_back(
        ResolveBackgroundPath(state.background_name, frame != nullptr ? frame->FilePath() : ""));
  }
  for (const TextureRef& texture : UsedTextures(window_.ObjectManager())) {
    if (std::string name = texture->FileName(); !name.empty()) {
      files.push_back(std::move(name));
    }
  }
  return files;
}

void RegionWindowBatchEntry::LoadTextures() {
  for (const TextureRef& texture : UsedTextures(window_.ObjectManager())) {
    // Each load takes one pending change of name.
    while (texture->PendingChanges() > 0) {
      texture->Load();
    }
  }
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
