#include <functional>
#include <utility>

#include "board/startup/velmora_output.h"
#include "editor/dialogs/install/editor_dialogs.h"
#include "editor/frame/region_document_kind.h"
#include "shell/about/start_dialog.h"
#include "shell/collection/collection_frame.h"
#include "shell/startup/owl_main.h"

int main(int argc, char** argv) {
  captrix::RegionWindowKind regions;
  captrix::CollectionDocumentKind collections;
  // Installed for the whole run: every command's dialog is the real one.
  captrix::EditorDialogs dialogs;
  captrix::ShellServices services;
  services.documents.regions = &regions;
  services.documents.collections = &collections;
  services.screen.run_start_dialog = captrix::RunAppStartDialog;
  services.start_board = captrix::StartBoardOutput;
  services.screen.run_screen_size_dialog =
      std::bind_front(&captrix::EditorDialogs::RunScreenSizeDialog, &dialogs);
  return captrix::OwlMain(argc, argv, std::move(services));
}
