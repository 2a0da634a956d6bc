/*
 * Adapts a region window to the batch-run interface. The text methods forward to the free
 * functions over the window's object manager. The picture methods work from BackgroundFile and
 * from the textures that UsedTextures reports. PictureFiles names the files a run needs,
 * LoadPictures loads pending textures and reports the pictures left without pixels, and
 * RenderImage hands back the rendered image with the region's size.
 */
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

std::vector<bool> RegionWindowBatchEntry::SetTextBoxTexts(std::span<const NamedText> texts,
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

std::optional<std::string> RegionWindowBatchEntry::BackgroundFile() const {
  const RegionState& state = window_.Region().State();
  // A placement of 0 or an empty name gives no file.
  if (state.placement == 0 || state.background_name.empty()) {
    return std::nullopt;
  }
  // Named as the window loads it: beside the region file unless absolute.
  const RegionFrameLink* frame = window_.Frame();
  // A window without a frame resolves the name against an empty path.
  return ResolveBackgroundPath(state.background_name, frame != nullptr ? frame->FilePath() : "");
}

std::vector<std::string> RegionWindowBatchEntry::PictureFiles() {
  std::vector<std::string> files;
  // The background comes first, then each texture that has a file name, in the order UsedTextures
  // gives them.
  if (std::optional<std::string> background = BackgroundFile()) {
    files.push_back(std::move(*background));
  }
  for (const TextureRef& texture : UsedTextures(window_.ObjectManager())) {
    if (std::string name = texture->FileName(); !name.empty()) {
      files.push_back(std::move(name));
    }
  }
  return files;
}

std::vector<UnreadPicture> RegionWindowBatchEntry::LoadPictures() {
  std::vector<UnreadPicture> unread;
  // The window loaded its background when the region was read; a load that
  // failed left it without one.
  if (std::optional<std::string> background = BackgroundFile();
      background && window_.Background().IsEmpty()) {
    unread.push_back({UnreadPicture::Use::kBackground, std::move(*background), {}, {}});
  }
  for (const TextureRef& texture : UsedTextures(window_.ObjectManager())) {
    const std::string name = texture->FileName();
    bool failed = false;
    // Each load takes one pending change of name.
    while (texture->PendingChanges() > 0) {
      // A nonzero result from any one of these loads marks the texture as failed.
      failed |= texture->Load() != 0;
    }
    // A texture another region shares may have failed before, keeping its
    // name and no pixels.
    if (name.empty() || (!failed && texture->ImageSize().width > 0)) {
      continue;
    }
    // A failed texture is reported only when TextureUsers finds items that use it, and those users
    // go into the report.
    if (std::vector<std::string> users = TextureUsers(window_.ObjectManager(), *texture);
        !users.empty()) {
      unread.push_back({UnreadPicture::Use::kTexture, name, std::move(users), {}});
    }
  }
  return unread;
}

std::optional<BatchImage> RegionWindowBatchEntry::RenderImage(const std::string& path) {
  std::optional<std::vector<Pixel32>> pixels = RenderImageForFile(window_, path);
  if (!pixels) {
    return std::nullopt;
  }
  const RegionModel& region = window_.Region();
  // The image carries the region's width and height, the same ones RenderImageForFile rendered at.
  return BatchImage{std::move(*pixels), region.Width(), region.Height()};
}

}  // namespace captrix
