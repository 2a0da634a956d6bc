// Opens arbitrary bytes as a styles collection file in memory and reads the
// collection from it as the open command does; afterwards nothing the
// reading made may stay numbered or alive.
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/files/collection/collection_document.h"
#include "engine/core/class_records.h"
#include "fuzz/document_fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  captrix::RegisterClassRecords();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  captrix::fuzzing::FuzzDocumentRead(
      std::span(data, size), [](captrix::Storage* root, captrix::FrameHost* host) {
        captrix::ClipCollection collection;
        return captrix::LoadClipCollectionDocument(collection, root, host);
      });
  return 0;
}
