#include "shell/batch/screen_batch_host.h"

#include <QMdiSubWindow>
#include <iostream>
#include <memory>

#include "document/region/region_model.h"
#include "platform/base/heap_reuse.h"
#include "platform/services/ui_hooks.h"
#include "shell/batch/batch_entry.h"
#include "shell/collection/active_region.h"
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

// Message boxes go to standard error while a batch runs: no one is at the
// screen to answer them.
class HeadlessScope {
 public:
  HeadlessScope() : previous_(&Ui()) { InstallUiHooks(&headless_); }
  HeadlessScope(const HeadlessScope&) = delete;
  HeadlessScope& operator=(const HeadlessScope&) = delete;
  ~HeadlessScope() { InstallUiHooks(previous_); }

 private:
  HeadlessUiHooks headless_;
  UiHooks* previous_;
};

}  // namespace

ScreenBatchHost::~ScreenBatchHost() {
  for (const auto& [entry, child] : opened_) {
    DestroyChild(screen_, child);
  }
}

RegionBatchEntry* ScreenBatchHost::OpenRegion(const std::string& path) {
  QMdiSubWindow* child = screen_.OpenRegionFile(path, true);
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

bool ScreenBatchHost::ApplyStyle(RegionBatchEntry& region, const std::string& collection,
                                 int style) {
  RegionModel* const previous = ActiveRegion();
  SetActiveRegion(&region.Region());
  bool applied = false;
  if (QMdiSubWindow* child = screen_.OpenCollectionFile(collection)) {
    if (auto* document = dynamic_cast<DocumentWindow*>(child->widget())) {
      applied = document->ApplyStyle(style);
    }
    // Each job opens the collection anew; leaving it open would pile up a
    // window per job.
    DestroyChild(screen_, child);
  }
  SetActiveRegion(previous);
  return applied;
}

int RunBatchInScreen(TMainScreen& screen, const std::string& path) {
  const HeadlessScope headless;
  // Every title allocates and frees the same image-sized buffers.
  KeepFreedMemoryForReuse();
  ScreenBatchHost host(screen);
  return RunBatchFile(path, host, std::cerr);
}

}  // namespace captrix
