#include "shell/mdi/held_files.h"

#include "engine/support/same_file.h"
#include "shell/mdi/document_names.h"
#include "shell/mdi/document_window.h"
#include "shell/mdi/main_screen.h"

namespace captrix {

std::string HeldFileRefusal(const QWidget* saving, const std::string& path) {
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
