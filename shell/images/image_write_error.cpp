/*
 * Maps an exporter's write result to the Errors code shown for it; any failure not listed becomes
 * kWriteFailure.
 */
#include "shell/images/image_write_error.h"

#include "engine/core/errors.h"

namespace captrix {

int ImageWriteErrorCode(HResult written) {
  if (!Failed(written)) {
    return 0;
  }
  if (written == hr::kComponentNotFound) {
    return Errors::kImageExportLibraryMissing;
  }
  if (written == hr::kOutOfMemory) {
    return Errors::kOutOfMemory;
  }
  return Errors::kWriteFailure;
}

}  // namespace captrix
