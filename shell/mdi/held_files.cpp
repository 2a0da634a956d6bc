/*
 * Each ClaimedFile links itself in front of the claim made before it and unlinks on destruction,
 * so the live claims form a stack headed by innermost_. HeldFileRefusal checks those claims first,
 * then the open document windows except the one saving, and returns the first refusal sentence it
 * finds.
 */
#include "shell/mdi/held_files.h"

#include <utility>

#include "engine/support/same_file.h"
#include "shell/mdi/document_names.h"
#include "shell/mdi/document_window.h"
#include "shell/mdi/main_screen.h"

namespace captrix {

const ClaimedFile* ClaimedFile::innermost_ = nullptr;

ClaimedFile::ClaimedFile(std::string path, std::string what)
    : path_(std::move(path)), what_(std::move(what)), outer_(innermost_) {
  innermost_ = this;
}

ClaimedFile::~ClaimedFile() {
  // Restoring outer_ only pops this claim because claims end in reverse order of making, as nested
  // scopes do.
  innermost_ = outer_;
}

std::string ClaimedFile::Refusal(const std::string& path) {
  // Walks from the newest claim outward, so when two claims name the same file the newest one's
  // text wins.
  for (const ClaimedFile* claim = innermost_; claim != nullptr; claim = claim->outer_) {
    if (IsSameFile(claim->path_, path)) {
      // Named as the command names it, not as the refused name is spelt.
      return claim->what_ + " is written to " + claim->path_ + ".\nChoose another name.";
    }
  }
  return {};
}

std::string HeldFileRefusal(const QWidget* saving, const std::string& path) {
  if (std::string claimed = ClaimedFile::Refusal(path); !claimed.empty()) {
    return claimed;
  }
  const TMainScreen* screen = MainScreen();
  if (screen == nullptr) {
    return {};
  }
  for (const DocumentWindow* document : screen->Documents()) {
    // The saving window itself is skipped, so saving a document over its own file is not refused.
    if (document != saving && IsSameFile(document->FilePath(), path)) {
      return "The window of " + ShownFileName(document, document->FilePath()) + " holds " + path +
             ".\nChoose another name.";  // the dialog keeps that window from being closed
    }
  }
  return {};
}

}  // namespace captrix
