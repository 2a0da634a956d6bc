#pragma once

#include <optional>
#include <string_view>

#include "engine/support/setting.h"
#include "shell/dialogs/file_data.h"

namespace captrix {

// The kinds of file the user picks, each with its own dialog record.
enum class FileFamily {
  kRegions,
  kCollections,
  kSessions,
  kText,
  kVectorSymbols,
  kImages,
  kBackgrounds,
  kTextures,
  kYuv,
};

// The process-wide record of a family, made with its filter and default
// extension on first use. User-interface thread only.
FileData& FileFamilyData(FileFamily family);

// The family of document the program opens from a file named `path`, by
// its extension in any case: regions, collections or sessions, each by its
// family's default extension; none for any other file. The one home of
// which extension opens as which document.
std::optional<FileFamily> DocumentFamilyOf(std::string_view path);

// The folders the families remember between runs; the user's home folder
// stands in for a folder never stored.
inline constexpr Setting<std::string_view> kTextDirectorySetting{"REGION", "TextDirectory", ""};
inline constexpr Setting<std::string_view> kImageDirectorySetting{"REGION", "ImageDirectory", ""};
inline constexpr Setting<std::string_view> kBackgroundDirectorySetting{"REGION",
                                                                       "BackgroundDirectory", ""};
inline constexpr Setting<std::string_view> kTextureDirectorySetting{"REGION", "TextureDirectory",
                                                                    ""};
inline constexpr Setting<std::string_view> kAIDirectorySetting{"REGION", "AIDirectory", ""};
inline constexpr Setting<std::string_view> kRegionDirectorySetting{"REGION", "RegionDirectory", ""};
inline constexpr Setting<std::string_view> kStyleDirectorySetting{"REGION", "StyleDirectory", ""};
inline constexpr Setting<std::string_view> kSessionDirectorySetting{"REGION", "SessionDirectory",
                                                                    ""};

// Reads the eight folders, in their stored order, into their families;
// `default_folder` where none is stored.
void ReadFileFamilyFolders(std::string_view default_folder);
// Writes them back in the same order.
void WriteFileFamilyFolders();

}  // namespace captrix
