#include <utility>

#include "editor/frame/region_document_kind.h"
#include "shell/collection/collection_frame.h"
#include "shell/startup/owl_main.h"

int main(int argc, char** argv) {
  captrix::RegionWindowKind regions;
  captrix::CollectionDocumentKind collections;
  captrix::ShellServices services;
  services.documents.regions = &regions;
  services.documents.collections = &collections;
  return captrix::OwlMain(argc, argv, std::move(services));
}
