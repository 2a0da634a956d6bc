#include <utility>

#include "shell/collection/collection_frame.h"
#include "shell/startup/owl_main.h"

int main(int argc, char** argv) {
  captrix::CollectionDocumentKind collections;
  captrix::ShellServices services;
  services.documents.collections = &collections;
  return captrix::OwlMain(argc, argv, std::move(services));
}
