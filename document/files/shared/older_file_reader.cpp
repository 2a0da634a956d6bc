#include "document/files/shared/older_file_reader.h"

#include "engine/core/errors.h"

namespace captrix {

FileResult ReadOlderChunkedFile(const std::filesystem::path& /*path*/,
                                const OlderFileTarget& target) {
  if (target.host != nullptr) {
    target.host->Close();
  }
  return FileResult{Errors::kCannotOpenFile, hr::kFileAlreadyExists};
}

}  // namespace captrix
