/*
 * Keeps one table of file families and derives everything per family from it. This covers the
 * filter text and default extension of the family's lazily made FileData record and whether its
 * files open as documents. A second table names the stored setting that keeps each family's
 * folder. FileFamilyData indexes the first table by the enum's value, so both must list the
 * families in the same order.
 */
#include "shell/dialogs/file_families.h"

#include <array>
#include <memory>

#include "engine/support/path_parts.h"
#include "engine/support/resource_strings.h"
#include "platform/base/ascii.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

struct FamilyDefinition {
  FileFamily family;
  int filter_id;
  std::string_view default_extension;
  bool document = false;  // a file of it opens as a document window
};

// Indexed by FileFamily's value, so the rows follow the enum. Images, backgrounds and textures
// share one filter but get separate records, and so keep separate folders and filter numbers.
constexpr std::array<FamilyDefinition, 9> kFamilies = {{
    {FileFamily::kRegions, ids::kRegionFilesFilter, "rgn", true},
    {FileFamily::kCollections, ids::kCollectionFilesFilter, "efc", true},
    {FileFamily::kSessions, ids::kSessionFilesFilter, "cpx", true},
    {FileFamily::kText, ids::kTextFilesFilter, ""},
    {FileFamily::kVectorSymbols, ids::kVectorFilesFilter, ""},
    {FileFamily::kImages, ids::kImageFilesFilter, "tga"},
    {FileFamily::kBackgrounds, ids::kImageFilesFilter, "tga"},
    {FileFamily::kTextures, ids::kImageFilesFilter, "tga"},
    {FileFamily::kYuv, ids::kYuvFilesFilter, "yuv"},
}};

// Whether `extension` (with its dot) is `name`'s, in any case.
bool IsExtensionOf(std::string_view extension, std::string_view name) {
  // An extension without its dot never matches, so an empty one gives false. ".RGN" matches "rgn",
  // but "rgn" does not.
  return extension.starts_with('.') && EqualIgnoringAsciiCase(extension.substr(1), name);
}

// The folder settings in the order they are stored, with their families.
struct FolderSetting {
  const Setting<std::string_view>* setting;
  FileFamily family;
};
// kYuv has no entry here, so its folder is neither read nor written.
constexpr std::array<FolderSetting, 8> kFolderSettings = {{
    {&kTextDirectorySetting, FileFamily::kText},
    {&kImageDirectorySetting, FileFamily::kImages},
    {&kBackgroundDirectorySetting, FileFamily::kBackgrounds},
    {&kTextureDirectorySetting, FileFamily::kTextures},
    {&kAIDirectorySetting, FileFamily::kVectorSymbols},
    {&kRegionDirectorySetting, FileFamily::kRegions},
    {&kStyleDirectorySetting, FileFamily::kCollections},
    {&kSessionDirectorySetting, FileFamily::kSessions},
}};

}  // namespace

FileData& FileFamilyData(FileFamily family) {
  // Keeps one record per family, made on the first call with the filter text loaded from the
  // resources, for the life of the process.
  static std::array<std::unique_ptr<FileData>, kFamilies.size()> records;
  const auto index = static_cast<std::size_t>(family);
  if (!records[index]) {
    const FamilyDefinition& definition = kFamilies[index];
    records[index] = std::make_unique<FileData>(LoadResString(definition.filter_id),
                                                std::string(definition.default_extension));
  }
  return *records[index];
}

std::optional<FileFamily> DocumentFamilyOf(std::string_view path) {
  const std::string_view extension = PathExtension(path);
  for (const FamilyDefinition& definition : kFamilies) {
    // Only the three document rows are tried, in table order.
    if (definition.document && IsExtensionOf(extension, definition.default_extension)) {
      return definition.family;
    }
  }
  return std::nullopt;
}

void ReadFileFamilyFolders(std::string_view default_folder) {
  for (const FolderSetting& folder : kFolderSettings) {
    // A copy of the setting with `default_folder` as its default is read, since the stored
    // constants default to an empty string.
    FileFamilyData(folder.family).folder = ReadSetting(
        Setting<std::string_view>{folder.setting->section, folder.setting->name, default_folder});
  }
}

void WriteFileFamilyFolders() {
  for (const FolderSetting& folder : kFolderSettings) {
    WriteSetting(*folder.setting, FileFamilyData(folder.family).folder);
  }
}

}  // namespace captrix
