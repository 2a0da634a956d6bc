// Opens arbitrary bytes as a styles collection file in memory and reads the
// collection from it as the open command does; afterwards nothing the
// reading made may stay numbered or alive.
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/files/collection/collection_document.h"
#include "document/files/shared/file_errors.h"
#include "engine/core/class_records.h"
#include "engine/core/errors.h"
#include "fuzz/document_fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  captrix::RegisterClassRecords();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<captrix::CompoundFile> file;
  if (captrix::Failed(captrix::CompoundFile::OpenBytes(std::span(data, size), file))) {
    return 0;
  }
  const auto root = file->Root();
  const captrix::fuzzing::SharedItems before = captrix::fuzzing::SharedItems::Count();
  {
    captrix::ClipCollection collection;
    captrix::fuzzing::SilentFrameHost host;
    captrix::RunDocumentStep(captrix::Errors::kReadFailure, [&] {
      return captrix::LoadClipCollectionDocument(collection, root.get(), &host);
    });
  }
  captrix::fuzzing::CheckNothingLeft(before);
  return 0;
}
