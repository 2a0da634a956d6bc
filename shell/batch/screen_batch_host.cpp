#include "shell/batch/screen_batch_host.h"

#include <QMdiSubWindow>
#include <iostream>
#include <memory>

#include "document/region/region_model.h"
#include "engine/core/errors.h"
#include "engine/core/worker_pool.h"
#include "engine/masks/unheld_masks.h"
#include "platform/base/heap_reuse.h"
#include "platform/services/ui_hooks.h"
#include "platform/storage/atomic_file.h"
#include "shell/batch/batch_entry.h"
#include "shell/batch/batch_ui_hooks.h"
#include "shell/collection/active_region.h"
#include "shell/images/image_write_error.h"
#include "shell/mdi/main_screen.h"

namespace captrix {
namespace {

// Destroys an MDI child at once, without its close question.
void DestroyChild(TMainScreen& screen, QMdiSubWindow* child) {
  screen.removeSubWindow(child);
  // The MDI area gave the child up; it goes now, not at the next turn of
  // the message loop, so that a long run keeps one region at a time.
  const std::unique_ptr<QMdiSubWindow> owned(child);
}

// A result the run has at once.
std::future<ImageWriteResult> Answered(ImageWriteResult result) {
  std::promise<ImageWriteResult> promise;
  promise.set_value(std::move(result));
  return promise.get_future();
}

// How the exporter's write of `path` ended, as the run reports it.
ImageWriteResult ResultOfWrite(HResult written, const std::string& path) {
  return {ImageWriteErrorCode(written), WhyNotWritten(written, path)};
}

}  // namespace

ScreenBatchHost::~ScreenBatchHost() {
  for (const auto& [entry, child] : opened_) {
    DestroyChild(screen_, child);
  }
}

RegionBatchEntry* ScreenBatchHost::OpenRegion(const std::string& path) {
  // No one watches a batch run: its windows stay hidden.
  QMdiSubWindow* child = screen_.OpenRegionFile(path, true, TMainScreen::Showing::kHidden);
  // The new region has shared the fonts it has in common with the last one;
  // the others go.
  previous_fonts_.clear();
  if (child == nullptr) {
    return nullptr;
  }
  auto* document = dynamic_cast<DocumentWindow*>(child->widget());
  RegionBatchEntry* entry = document != nullptr ? document->BatchEntry() : nullptr;
  if (entry == nullptr) {
    DestroyChild(screen_, child);
    return nullptr;
  }
  opened_[entry] = child;
  return entry;
}

void ScreenBatchHost::CloseRegion(RegionBatchEntry& region) {
  const auto found = opened_.find(&region);
  if (found == opened_.end()) {
    return;
  }
  region.Region().SetModified(false);
  QMdiSubWindow* child = found->second;
  opened_.erase(found);
  previous_fonts_.clear();
  for (TLFont* font = TLFont::First(); font != nullptr; font = font->Next()) {
    previous_fonts_.push_back(FontRef::Share(font));
  }
  DestroyChild(screen_, child);
}

BatchHost::StyleResult ScreenBatchHost::ApplyStyle(RegionBatchEntry& region,
                                                   const std::string& collection, int style) {
  RegionModel* const previous = ActiveRegion();
  SetActiveRegion(&region.Region());
  StyleResult result = StyleResult::kNoCollection;
  if (QMdiSubWindow* child =
          screen_.OpenCollectionFile(collection, TMainScreen::Showing::kHidden)) {
    if (auto* document = dynamic_cast<DocumentWindow*>(child->widget())) {
      result = document->ApplyStyle(style) ? StyleResult::kApplied : StyleResult::kNoSuchStyle;
    }
    // Each job opens the collection anew; leaving it open would pile up a
    // window per job.
    DestroyChild(screen_, child);
  }
  SetActiveRegion(previous);
  return result;
}

std::future<ImageWriteResult> ScreenBatchHost::WriteImage(const std::string& path,
                                                          BatchImage image) {
  if (exporter_ == nullptr) {
    exporter_ = InstalledImageExporter();
    if (exporter_ == nullptr) {
      return Answered({Errors::kImageExportLibraryMissing, {}});
    }
  }
  if (options_ == nullptr && Failed(OpenExportSettingsStorage(options_))) {
    return Answered({Errors::kFatal, {}});
  }
  ImageExporter::PreparedWrite write = exporter_->PrepareWrite(path, options_.get());
  if (!write) {
    return Answered(ResultOfWrite(
        exporter_->Write(path, image.pixels, image.width, image.height, options_.get()), path));
  }
  return RenderPool().Submit([write = std::move(write), image = std::move(image), path]() mutable {
    return ResultOfWrite(write(std::move(image.pixels), image.width, image.height), path);
  });
}

// Glyph masks outlive the characters that drew them while it lives. The
// masks left over stay until the heap needs their room.
class KeptGlyphMasks {
 public:
  KeptGlyphMasks() { SetKeepUnheldGlyphMasks(true); }
  KeptGlyphMasks(const KeptGlyphMasks&) = delete;
  KeptGlyphMasks& operator=(const KeptGlyphMasks&) = delete;
  ~KeptGlyphMasks() { SetKeepUnheldGlyphMasks(false); }
};

int RunBatchInScreen(TMainScreen& screen, const std::string& path) {
  const BatchUiHooks hooks;
  const KeptGlyphMasks masks;
  // Every title allocates and frees the same image-sized buffers.
  KeepFreedMemoryForReuse();
  ScreenBatchHost host(screen);
  return RunBatchFile(path, host, std::cerr);
}

}  // namespace captrix
