/*
 * Turns the way a document step ended into a FileResult. RunDocumentStep folds every raised
 * failure kind into one result code. RefuseDamagedFile closes the frame before reporting a damaged
 * file. SaveFailureError splits failed saves into "cannot open" and "write failure".
 */
#include "document/files/shared/file_errors.h"

#include <new>

#include "document/streams/stream_records.h"
#include "engine/core/errors.h"

namespace captrix {

FileResult RunDocumentStep(int failure_error, const std::function<HResult()>& step) {
  HResult code = hr::kOk;
  try {
    code = step();
  } catch (const StorageFailure& failure) {
    code = failure.Code();
  } catch (const FormatFailure& failure) {
    code = failure.Code();
  } catch (const Errors&) {
    // A numbered error carries no storage code, so it becomes the generic kFail.
    code = hr::kFail;
  } catch (const std::bad_alloc&) {
    code = hr::kOutOfMemory;
  }
  // A step that returns a failed code without throwing is reported the same way as one that
  // throws. Success leaves both fields at 0.
  return Failed(code) ? FileResult{failure_error, code} : FileResult{};
}

FileResult RefuseDamagedFile(HResult code, FrameHost* host) {
  if (host != nullptr) {
    host->Close();
  }
  return FileResult{Errors::kReadFailure, code};
}

int SaveFailureError(HResult code) {
  switch (code) {
    case hr::kAccessDenied:
    case hr::kPathNotFound:
    case hr::kFileNotFound:
    case hr::kInvalidName:
      return Errors::kCannotOpenFile;
    default:
      return Errors::kWriteFailure;
  }
}

}  // namespace captrix
