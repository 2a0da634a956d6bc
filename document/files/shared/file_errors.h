#pragma once

#include <functional>

#include "document/files/frame_host.h"
#include "document/files/shared/file_result.h"

namespace captrix {

// Runs a document reader or writer and tells how it ended: its storage
// result, or the code of the failure it raised (a format failure, a
// numbered error, no memory), as `failure_error` with that code underneath.
FileResult RunDocumentStep(int failure_error, const std::function<HResult()>& step);

// A compound file too damaged to open: Errors::kReadFailure, and the frame
// (may be null) is asked to close.
FileResult RefuseDamagedFile(HResult code, FrameHost* host);

// The error of a failed save of a whole file: a file that cannot be
// created where it goes (a read-only or missing folder, a read-only file)
// cannot be opened; anything else is a failed write.
int SaveFailureError(HResult code);

}  // namespace captrix
