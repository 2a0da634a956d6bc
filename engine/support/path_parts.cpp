/*
 * Splits a path into offsets with one left-to-right scan, and each accessor cuts its view or
 * string at those offsets. A colon or separator moves every later offset past it, and a dot moves
 * only the extension, so the last one of each kind decides. For "c:\titles\a.rgn" the scan gives
 * folder 2, name 10, extension 11 and end 15. PathFolder and FolderOfListedNames build on the name
 * offset.
 */
#include "engine/support/path_parts.h"

namespace captrix {

PathParts SplitPath(std::string_view path, LeadByteTest is_lead_byte) {
  PathParts parts;
  const int length = static_cast<int>(path.size());
  const auto at = [&path](int i) { return path[static_cast<std::size_t>(i)]; };
  const auto step = [&](int i) {
    // After a lead byte the scan jumps two bytes, so its trail byte is never compared with ':',
    // '.' or a separator; a jump past the end just ends the loop.
    return is_lead_byte != nullptr && is_lead_byte(static_cast<unsigned char>(at(i))) ? i + 2
                                                                                      : i + 1;
  };
  int i = 0;
  if (path.starts_with("\\\\")) {
    i = 2;
    while (i < length && at(i) != '\\') {
      i = step(i);
    }
    // For "\\server\share\f" the folder starts at the backslash at 8, so root_length becomes 8;
    // the main loop then starts on that backslash and sets the name past it.
    if (i < length) {
      parts.folder = i;
    }
  }
  while (i < length) {
    const char c = at(i);
    if (c == ':') {
      parts.folder = parts.name = parts.extension = i + 1;
    } else if (IsPathSeparator(c)) {
      parts.name = parts.extension = i + 1;
    } else if (c == '.') {
      parts.extension = i;
    }
    i = step(i);
  }
  parts.end = length;
  // The extension still equals the name when the name has no dot, or when its last dot is its
  // first character, as in ".profile"; either way the extension becomes empty.
  if (parts.extension == parts.name) {
    parts.extension = parts.end;
  }
  parts.root_length = parts.folder - parts.root;
  parts.folder_length = parts.name - parts.folder;
  parts.name_length = parts.extension - parts.name;
  parts.extension_length = parts.end - parts.extension;
  return parts;
}

std::string_view PathFileName(std::string_view path) {
  const PathParts parts = SplitPath(path);
  return path.substr(static_cast<std::size_t>(parts.name));
}

std::string_view PathExtension(std::string_view path) {
  const PathParts parts = SplitPath(path);
  return path.substr(static_cast<std::size_t>(parts.extension));
}

std::string_view PathWithoutExtension(std::string_view path) {
  const PathParts parts = SplitPath(path);
  return path.substr(0, static_cast<std::size_t>(parts.extension));
}

std::string PathFolder(std::string_view path) {
  const PathParts parts = SplitPath(path);
  std::size_t cut = static_cast<std::size_t>(parts.name);
  // "c:\a.rgn" has its name at 3, so the cut drops the backslash at 2 and gives "c:".
  if (cut > 0 && IsPathSeparator(path[cut - 1])) {
    --cut;
  }
  if (cut == 0 && path.starts_with('/')) {
    return "/";  // a file in the root folder
  }
  return std::string(path.substr(0, cut));
}

std::string FolderOfListedNames(std::string_view path) {
  std::string folder = PathFolder(path);
  if (folder.empty()) {
    // "a.rgn" has no folder, so the names are taken from ".".
    folder.push_back('.');
  }
  return folder;
}

}  // namespace captrix
