// Opens arbitrary bytes as a compound file and walks every stream as a run
// of records, as the document readers do.
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/streams/stream_records.h"
#include "platform/storage/compound_storage.h"

namespace {

using captrix::FormatFailure;
using captrix::RecordHeader;
using captrix::RecordReader;
using captrix::StorageFailure;

void WalkRecords(captrix::Stream& stream) {
  RecordReader reader(stream);
  try {
    while (const auto header = reader.ReadHeaderOrEnd()) {
      reader.ForEachRecord(header->length, [&](const RecordHeader& inner) {
        if (inner.length == 4) {
          reader.ReadInt(inner);
          return true;
        }
        if (inner.length >= 1 && inner.length <= 255) {
          reader.ReadString(inner);
          return true;
        }
        return false;
      });
    }
  } catch (const FormatFailure&) {
  } catch (const StorageFailure&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<captrix::CompoundFile> file;
  if (captrix::Failed(captrix::CompoundFile::OpenBytes(std::span(data, size), file))) {
    return 0;
  }
  auto root = file->Root();
  for (const char* name : {"Font Stream", "Effect List Stream", "AI Symbol Stream"}) {
    std::unique_ptr<captrix::Stream> stream;
    if (!captrix::Failed(root->OpenStream(name, stream))) {
      WalkRecords(*stream);
    }
  }
  std::unique_ptr<captrix::Storage> region;
  if (!captrix::Failed(root->OpenStorage("Region Storage", region))) {
    std::unique_ptr<captrix::Stream> stream;
    if (!captrix::Failed(region->OpenStream("Region Stream", stream))) {
      WalkRecords(*stream);
    }
  }
  return 0;
}
