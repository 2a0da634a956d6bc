#include <utility>

#include "board/startup/velmora_output.h"
#include "editor/frame/region_document_kind.h"
#include "shell/about/start_dialog.h"
#include "shell/collection/collection_frame.h"
#include "shell/startup/owl_main.h"

int main(int argc, char** argv) {
  captrix::RegionWindowKind regions;
  captrix::CollectionDocumentKind collections;
  captrix::ShellServices services;
  services.documents.regions = &regions;
  services.documents.collections = &collections;
  services.screen.run_start_dialog = captrix::RunAppStartDialog;
  services.start_board = captrix::StartBoardOutput;
  return captrix::OwlMain(argc, argv, std::move(services));
}
