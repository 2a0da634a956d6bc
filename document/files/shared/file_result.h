#pragma once

#include "platform/base/result_codes.h"

namespace captrix {

// How opening or saving a document file ended: the error to show the user
// (an Errors code; 0 when it succeeded) and the failure underneath (a
// storage result or the code of a format failure).
struct FileResult {
  int error = 0;
  HResult code = hr::kOk;

  bool Succeeded() const { return error == 0; }
};

}  // namespace captrix
