#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/mdi/document_kinds.h"
#include "shell/mdi/main_screen.h"
#include "shell/settings/version_info.h"

namespace captrix {

class BoardOutput;
class FileDialogService;
class HelpService;
class UiHooks;

// What the application object is built with: the services it reaches the
// user through and the parts of the program built apart from the shell.
// Every pointer may be null: the shell then uses its own (Qt message
// boxes, Qt file dialogs, help that is not installed) or leaves the
// feature out. The caller keeps each service alive while the application
// object lives.
struct ShellServices {
  UiHooks* ui = nullptr;
  FileDialogService* file_dialogs = nullptr;
  HelpService* help = nullptr;
  DocumentKinds documents;
  // The clock of the auto-save, in seconds; unset: the system clock.
  std::function<double()> clock;
  VersionTable version = BuiltInVersionTable();
  // The recent-files profile; empty: "CAPTRIX.INI" in the settings folder.
  QString recent_files_profile;
  // The start dialog and the batch processor; the toolbars and tool
  // windows are the shell's own unless a hook replaces them.
  MainScreenHooks screen;
  // Starts the video board output once the settings store is installed;
  // what it returns lives until the application object ends. Unset: no
  // board output.
  std::function<std::unique_ptr<BoardOutput>()> start_board;
};

}  // namespace captrix
