// Reads arbitrary bytes as an older chunked region file and again as an
// older collection file, as the open commands do with a file that is not a
// compound file; afterwards nothing the reading made may stay numbered or
// alive.
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/collection/clip_collection.h"
#include "document/files/shared/older_file_reader.h"
#include "document/region/region_model.h"
#include "engine/core/class_records.h"
#include "fuzz/document_fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  captrix::RegisterClassRecords();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace captrix;
  const std::span bytes(data, size);
  const fuzzing::SharedItems before = fuzzing::SharedItems::Count();
  fuzzing::SilentFrameHost host;
  {
    RegionModel region(640, 480);
    ReadOlderChunkedBytes(bytes, OlderFileTarget{&region, nullptr, &host});
  }
  {
    ClipCollection collection;
    ReadOlderChunkedBytes(bytes, OlderFileTarget{nullptr, &collection, &host});
  }
  fuzzing::CheckNothingLeft(before);
  return 0;
}
