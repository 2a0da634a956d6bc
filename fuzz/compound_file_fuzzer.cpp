// Opens arbitrary bytes as a compound file and reads it as the document
// readers do: the three shared root streams through their own readers, then
// the streams of "Region Storage" as runs of records, and lets what was read
// go.
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/streams/effect_list_stream.h"
#include "document/streams/font_stream.h"
#include "document/streams/stream_records.h"
#include "document/streams/symbol_stream.h"
#include "engine/core/class_records.h"
#include "engine/core/errors.h"
#include "platform/storage/compound_storage.h"

namespace {

using captrix::FormatFailure;
using captrix::RecordHeader;
using captrix::RecordReader;
using captrix::StorageFailure;

// A stream that no reader of ours reads yet: records, their integers and
// strings.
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

// Reads one root stream with `read`. The document reader stops at the
// first that fails; here each is read, to reach them all.
template <typename Read>
void ReadRootStream(captrix::Storage& root, const char* name, Read read) {
  std::unique_ptr<captrix::Stream> stream;
  if (captrix::Failed(root.OpenStream(name, stream))) {
    return;
  }
  try {
    read(stream.get());
  } catch (const FormatFailure&) {
  } catch (const StorageFailure&) {
  } catch (const captrix::Errors&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  captrix::RegisterClassRecords();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<captrix::CompoundFile> file;
  if (captrix::Failed(captrix::CompoundFile::OpenBytes(std::span(data, size), file))) {
    return 0;
  }
  auto root = file->Root();
  captrix::ResetFontIndexes();
  captrix::ResetEffectListIndexes();
  captrix::ResetSymbolIndexes();
  ReadRootStream(*root, "Font Stream", captrix::ReadFontStream);
  ReadRootStream(*root, "Effect List Stream", captrix::ReadEffectListStream);
  ReadRootStream(*root, "AI Symbol Stream", captrix::ReadSymbolStream);
  std::unique_ptr<captrix::Storage> region;
  if (!captrix::Failed(root->OpenStorage("Region Storage", region))) {
    for (const char* name : {"Region Window Stream", "Region Stream", "Manager Object Stream",
                             "Manager Tree Stream"}) {
      std::unique_ptr<captrix::Stream> stream;
      if (!captrix::Failed(region->OpenStream(name, stream))) {
        WalkRecords(*stream);
      }
    }
  }
  captrix::ReleaseReadFonts();
  captrix::ReleaseReadEffectLists();
  captrix::ReleaseReadSymbols();
  return 0;
}
