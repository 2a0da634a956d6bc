#pragma once

#include <string>
#include <string_view>

namespace captrix {

// The pieces of a path as offsets into it and their lengths. The root is a
// server part ("\\server") or a drive ("c:"); the folder part ends with its
// separator; the extension includes its dot.
struct PathParts {
  int root = 0;
  int folder = 0;
  int name = 0;
  int extension = 0;
  int end = 0;
  int root_length = 0;
  int folder_length = 0;
  int name_length = 0;
  int extension_length = 0;
};

// Whether `c` separates the parts of a path: '/' and '\' both do.
constexpr bool IsPathSeparator(char c) {
  return c == '\\' || c == '/';
}

// True for the first byte of a double-byte character, whose second byte is
// never taken for a separator, a colon or a dot.
using LeadByteTest = bool (*)(unsigned char byte);

// Splits `path`, with '/' and '\' both separators. UTF-8 needs no lead-byte
// test (no byte of a multi-byte character is ASCII); an ANSI double-byte
// code page passes its own.
PathParts SplitPath(std::string_view path, LeadByteTest is_lead_byte = nullptr);

// The file-name part of `path` (after its last separator or colon).
std::string_view PathFileName(std::string_view path);
// The extension of `path`'s file name with its dot; empty when the name has
// no dot or its only dot is its first character.
std::string_view PathExtension(std::string_view path);
// `path` without its extension.
std::string_view PathWithoutExtension(std::string_view path);
// The folder of `path`: cut before its file name, without the separator in
// front of it ("c:\titles\a.rgn" gives "c:\titles", "c:\a.rgn" gives "c:").
std::string PathFolder(std::string_view path);
// The folder that the names a file at `path` holds are taken from: its
// folder, or "." for a bare file name.
std::string FolderOfListedNames(std::string_view path);

}  // namespace captrix
