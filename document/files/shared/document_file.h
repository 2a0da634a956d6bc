#pragma once

#include <filesystem>
#include <functional>

#include "document/files/frame_host.h"
#include "document/files/shared/file_result.h"
#include "document/files/shared/older_file_reader.h"
#include "platform/storage/compound_storage.h"

namespace captrix {

// Opening and saving a document file as a whole, as the open and save
// commands of regions and collections do. User-interface thread only.

// Runs a document reader or writer and tells how it ended: its storage
// result, or the code of the failure it raised (a format failure, a
// numbered error, no memory), as `failure_error` with that code underneath.
FileResult RunDocumentStep(int failure_error, const std::function<HResult()>& step);

// Opens the compound file at `path` and has `load` read the document from
// its root. A damaged compound file gives Errors::kReadFailure and asks the
// frame (may be null) to close; a file that is none goes to the older
// chunked reader with `older`; a failure of `load` gives
// Errors::kReadFailure.
FileResult OpenDocumentFile(const std::filesystem::path& path, FrameHost* host,
                            const OlderFileTarget& older,
                            const std::function<HResult(Storage*)>& load);

// Has `write` write the document into a new compound file, which then
// replaces the file at `path` only once it is complete: a file that cannot
// be created there (a read-only or missing folder, a read-only file) gives
// Errors::kCannotOpenFile, any other failure Errors::kWriteFailure.
FileResult SaveDocumentFile(const std::filesystem::path& path,
                            const std::function<HResult(Storage*)>& write);

}  // namespace captrix
