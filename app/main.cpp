#include <utility>

#include "editor/frame/region_document_kind.h"
#include "effect_ui/colour_dialog/colour_tool_module.h"
#include "shell/about/start_dialog.h"
#include "shell/collection/collection_frame.h"
#include "shell/startup/owl_main.h"

int main(int argc, char** argv) {
  captrix::RegionWindowKind regions;
  captrix::CollectionDocumentKind collections;
  const captrix::ColourEditors colour_editors;
  captrix::ShellServices services;
  services.documents.regions = &regions;
  services.documents.collections = &collections;
  services.screen.run_start_dialog = captrix::RunAppStartDialog;
  return captrix::OwlMain(argc, argv, std::move(services));
}
