#include "shell/mdi/held_files.h"

#include <filesystem>
#include <system_error>

#include "shell/mdi/document_window.h"
#include "shell/mdi/main_screen.h"

namespace captrix {

bool IsSameFile(const std::string& path, const std::string& other) {
  std::error_code error;
  return !path.empty() && !other.empty() && std::filesystem::equivalent(path, other, error);
}

std::string HeldFileRefusal(const QWidget& saving, const std::string& path) {
  const TMainScreen* screen = MainScreen();
  if (screen == nullptr) {
    return {};
  }
  for (const DocumentWindow* document : screen->Documents()) {
    if (document != &saving && IsSameFile(document->FilePath(), path)) {
      return "The window '" + document->windowTitle().toStdString() + "' holds " + path +
             ".\nChoose another name, or close that window first.";
    }
  }
  return {};
}

}  // namespace captrix
