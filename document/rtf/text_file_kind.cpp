/*
 * Classifies a file as RTF by its extension or, when the extension is neither, by whether its
 * first bytes after a byte-order mark begin "{\rtf".
 */
#include "document/rtf/text_file_kind.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/base/ascii.h"
#include "platform/base/handed_text.h"
#include "platform/storage/regular_file.h"

namespace captrix {
namespace {

constexpr std::string_view kRtfStart = "{\\rtf";

}  // namespace

bool IsRtfFile(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  if (EqualIgnoringAsciiCase(extension, ".rtf")) {
    return true;
  }
  if (EqualIgnoringAsciiCase(extension, ".txt")) {
    return false;
  }
  const FileHolder file = OpenRegularFile(path);
  if (file == nullptr) {
    return false;
  }
  // Room for the longest byte-order mark and the start after it.
  char start[16] = {};
  // A file shorter than the buffer gives a shorter view; fewer than five bytes after any mark
  // cannot match.
  const std::size_t read = std::fread(start, 1, sizeof start, file.get());
  return WithoutByteOrderMark(std::string_view(start, read)).starts_with(kRtfStart);
}

}  // namespace captrix
