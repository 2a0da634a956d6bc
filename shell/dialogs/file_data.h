#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace captrix {

// One filter of a file dialog: its description and its patterns.
struct FileFilter {
  std::string description;            // "Region Files (*.rgn)"
  std::vector<std::string> patterns;  // {"*.rgn"}
};

// The filters of a "desc|pattern|desc|pattern|" text; patterns are
// separated by ';'.
std::vector<FileFilter> ParseFilterText(std::string_view text);

// One kind of file the user picks: its filters, default extension, the
// last chosen name and filter, and the folder the next dialog starts in.
// User-interface thread only.
class FileData {
 public:
  // The dialog flags the program sets (explorer style, share aware, path
  // must exist, extension different, hide read-only, overwrite prompt).
  static constexpr unsigned kDefaultFlags = 0x84C06;

  FileData(std::string filter, std::string default_extension);

  // Replaces the filter text.
  void SetFilter(std::string filter) { filter_ = std::move(filter); }
  const std::string& Filter() const { return filter_; }
  const std::string& DefaultExtension() const { return default_extension_; }

  // After a dialog: the folder of `path` becomes the next dialog's folder,
  // its case kept.
  void RememberFolder(std::string_view path);

  // The extension of the current filter's first pattern with its dot:
  // "*.rgn" gives ".rgn", "*.*" gives ".", "*.tga;*.bmp" gives ".tga".
  // Filter index 0 means the first filter.
  std::string GetFilterExtension() const;

  // Appends the current filter's extension to the file name when the name
  // (not its folder) has no dot; "All Files" appends nothing.
  void AddDefaultExtension();

  std::string file_name;  // proposed before a dialog, chosen after it
  int filter_index = 0;   // 1-based; 0 before the first dialog
  std::string folder;
  unsigned flags = kDefaultFlags;

 private:
  std::string filter_;
  std::string default_extension_;
};

// What is appended to a name without an extension: the filter's extension,
// nothing for "All Files" (".").
std::string ExtensionToAppend(std::string_view filter_extension);

// One chosen file of a multiple selection: `folder` joined with `name`,
// with `extension` appended when the name has none.
std::string MakeFileListEntry(std::string_view folder, std::string_view name,
                              std::string_view extension);

// A list of name pairs (the batch processor's name/text substitutions).
struct FilePair {
  std::string first;
  std::string second;
};
using FilePairList = std::vector<FilePair>;
// A pair of the two texts, each cut at 259 characters.
FilePair MakeFilePair(std::string_view first, std::string_view second);

}  // namespace captrix
