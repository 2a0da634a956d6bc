#include "shell/mdi/held_files.h"

#include <utility>

#include "engine/support/same_file.h"
#include "shell/mdi/document_names.h"
#include "shell/mdi/document_window.h"
#include "shell/mdi/main_screen.h"

namespace captrix {
namespace {

// The innermost claim alive, which links to those made before it.
const ClaimedFile* g_innermost_claim = nullptr;

}  // namespace

ClaimedFile::ClaimedFile(std::string path, std::string what)
    : path_(std::move(path)), what_(std::move(what)), outer_(g_innermost_claim) {
  g_innermost_claim = this;
}

ClaimedFile::~ClaimedFile() {
  g_innermost_claim = outer_;
}

std::string ClaimedFile::Refusal(const std::string& path) {
  for (const ClaimedFile* claim = g_innermost_claim; claim != nullptr; claim = claim->outer_) {
    if (IsSameFile(claim->path_, path)) {
      return claim->what_ + " is written to " + path + ".\nChoose another name.";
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
    if (document != saving && IsSameFile(document->FilePath(), path)) {
      return "The window of " + ShownFileName(document, document->FilePath()) + " holds " + path +
             ".\nChoose another name, or close that window first.";
    }
  }
  return {};
}

}  // namespace captrix
