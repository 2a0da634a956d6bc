/*
 * Loads older region and collection files through one RecordReader in the older chunked dialect.
 * It reads the three list blocks, then the file's last block, inside a document read scope that
 * places the frame or handles failure. RunOlderRead turns each kind of exception raised along the
 * way into a FileResult, so none escapes to the caller.
 */
#include "document/files/older/older_files.h"

#include <functional>
#include <new>
#include <optional>

#include "document/files/older/collection_block.h"
#include "document/files/older/list_blocks.h"
#include "document/files/older/region_block.h"
#include "document/files/region/region_document.h"
#include "document/files/shared/document_steps.h"
#include "engine/core/errors.h"

namespace captrix {
namespace {

// A read fault means the data ended early, and out of memory stays out of memory; any other code,
// hr::kFail included, counts as bad format.
FileResult FormatFailureResult(HResult code) {
  switch (code) {
    case hr::kReadFault:
      return FileResult{Errors::kReadFailure, code};
    case hr::kOutOfMemory:
      return FileResult{Errors::kOutOfMemory, code};
    default:
      return FileResult{Errors::kBadFormat, code};
  }
}

// Reads the three list blocks, then has `read` read the file's last block
// and answer the frame rectangle; places and shows the frame as
// ReadDocumentInScope does.
FileResult ReadOlderDocument(Stream& file, FrameHost* host,
                             const std::function<std::optional<Rect>(RecordReader&)>& read,
                             const std::function<void()>& failed,
                             const std::function<void(FrameHost&, const Rect&)>& place) {
  RecordReader reader(file, RecordDialect::kOlderChunked);
  return RunOlderRead([&] {
    ReadDocumentInScope(
        host,
        [&] {
          // The list blocks come first in every older file, so they are read in this order before
          // `read` takes the last block.
          ReadFontListBlock(reader);
          ReadEffectListBlock(reader);
          ReadSymbolListBlock(reader);
          return read(reader);
        },
        failed, place);
  });
}

}  // namespace

FileResult RunOlderRead(const std::function<void()>& read) {
  try {
    read();
  } catch (const FormatFailure& failure) {
    return FormatFailureResult(failure.Code());
  } catch (const StorageFailure& failure) {
    return FileResult{Errors::kReadFailure, failure.Code()};
  } catch (const Errors& error) {
    // An Errors code becomes the error itself, with hr::kFail as the failure underneath.
    return FileResult{error.Code(), hr::kFail};
  } catch (const std::bad_alloc&) {
    return FileResult{Errors::kOutOfMemory, hr::kOutOfMemory};
  }
  return FileResult{};
}

FileResult LoadLegacyRegionFile(RegionModel& region, Stream& file, FrameHost* host) {
  return ReadOlderDocument(
      file, host, [&](RecordReader& reader) { return ReadRegionBlock(region, reader, host); },
      [] {}, &PlaceRegionFrame);
}

// On failure only the collection's modified marks are cleared. The frame is placed by moving it
// straight to the stored rectangle.
FileResult LoadLegacyCollectionFile(ClipCollection& collection, Stream& file, FrameHost* host) {
  return ReadOlderDocument(
      file, host,
      [&](RecordReader& reader) { return ReadStyleCollectionBlock(collection, reader, host); },
      [&] { collection.ClearModified(); },
      [](FrameHost& frame_host, const Rect& rect) { frame_host.MoveFrame(rect); });
}

}  // namespace captrix
