/*
 * Parses the pipe-separated filter texts of file dialogs and derives extensions and paths from
 * them. GetFilterExtension reads the selected pair's first pattern, and AddDefaultExtension
 * appends it to a name with no dot. The free functions build multiple-selection entries and
 * length-limited name pairs.
 */
#include "shell/dialogs/file_data.h"

#include "engine/support/path_parts.h"

namespace captrix {
namespace {

// Longest name that still gets an extension.
constexpr int kMaxNameForExtension = 255;
// The longest path a pair field holds (a 260-byte field with its terminator).
constexpr std::size_t kMaxPairText = 259;

// Keeps empty pieces between separators but drops a trailing empty one: "a||b|" gives "a", "",
// "b".
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      if (start < text.size()) {
        pieces.push_back(text.substr(start));
      }
      break;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

}  // namespace

std::vector<FileFilter> ParseFilterText(std::string_view text) {
  const std::vector<std::string_view> pieces = SplitOn(text, '|');
  std::vector<FileFilter> filters;
  // Pieces are taken two at a time, so a final description without a pattern piece is dropped.
  for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
    FileFilter filter{std::string(pieces[i]), {}};
    for (const std::string_view pattern : SplitOn(pieces[i + 1], ';')) {
      if (!pattern.empty()) {
        filter.patterns.emplace_back(pattern);
      }
    }
    filters.push_back(std::move(filter));
  }
  return filters;
}

FileData::FileData(std::string filter, std::string default_extension)
    : filter_(std::move(filter)), default_extension_(std::move(default_extension)) {}

void FileData::RememberFolder(std::string_view path) {
  folder = PathFolder(path);
}

std::string FileData::GetFilterExtension() const {
  const std::vector<std::string_view> pieces = SplitOn(filter_, '|');
  // Index 0 and 1 both select the first pair, and index 2 selects piece 3; an index past the end
  // gives an empty pattern.
  const std::size_t pair = filter_index > 1 ? static_cast<std::size_t>(filter_index - 1) : 0;
  const std::size_t pattern_index = pair * 2 + 1;
  std::string_view pattern = pattern_index < pieces.size() ? pieces[pattern_index] : "";
  const std::size_t dot = pattern.find('.');
  // "*.tga;*.bmp" leaves "tga;*.bmp" after the dot and is cut at ';' to ".tga"; a pattern without
  // a dot yields ".".
  pattern = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
  const std::size_t stop = pattern.find_first_of("*?;");
  return "." + std::string(pattern.substr(0, stop));
}

void FileData::AddDefaultExtension() {
  const std::string_view name = PathFileName(file_name);
  // The dot test looks at the name alone, so a dotted folder does not block the extension; names
  // of 255 or more characters get none.
  if (name.find('.') == std::string_view::npos &&
      static_cast<int>(name.size()) < kMaxNameForExtension) {
    file_name += ExtensionToAppend(GetFilterExtension());
  }
}

std::string ExtensionToAppend(std::string_view filter_extension) {
  return filter_extension == "." ? std::string() : std::string(filter_extension);
}

std::string MakeFileListEntry(std::string_view folder, std::string_view name,
                              std::string_view extension) {
  std::string path(folder);
  if (name.empty()) {
    return path;
  }
  // A slash is added unless the folder already ends in either kind, so an empty folder gives
  // "/name".
  if (path.empty() || (path.back() != '/' && path.back() != '\\')) {
    path += '/';
  }
  path += name;
  const PathParts parts = SplitPath(path);
  // Here the 255 limit counts the whole joined path, not just the name.
  if (parts.extension_length == 0 && static_cast<int>(path.size()) < kMaxNameForExtension) {
    path += ExtensionToAppend(extension);
  }
  return path;
}

FilePair MakeFilePair(std::string_view first, std::string_view second) {
  return {std::string(first.substr(0, kMaxPairText)), std::string(second.substr(0, kMaxPairText))};
}

}  // namespace captrix
