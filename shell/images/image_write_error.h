#pragma once

#include "platform/base/result_codes.h"

namespace captrix {

// The Errors code an image export shows for the exporter's result of a
// write: 0 when it succeeded; kImageExportLibraryMissing when no codec
// writes the file's format (its image library is not installed);
// kOutOfMemory; kWriteFailure for any other failure.
int ImageWriteErrorCode(HResult written);

}  // namespace captrix
