#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/support/setting.h"
#include "platform/base/result_codes.h"
#include "platform/services/image_exporter.h"
#include "platform/storage/compound_storage.h"

namespace captrix {

// The image exporter's options: the whole byte image of a compound file.
inline constexpr Setting<SettingBytes> kExportSettingsSetting{"EXPORT_SETTINGS", "ExportSettings"};

// The exporter's options as a compound file in memory, each option a stream
// of its root storage. Rebuilt from the setting for every use and stored
// back whole. User-interface thread only.
class ExportSettingsStorage final : public OptionStorage {
 public:
  explicit ExportSettingsStorage(std::unique_ptr<CompoundFile> file);

  std::optional<std::vector<std::uint8_t>> ReadOption(std::string_view name) const override;
  HResult WriteOption(std::string_view name, std::span<const std::uint8_t> bytes) override;

  // The byte image of the compound file.
  HResult SaveToBytes(std::vector<std::uint8_t>& bytes) const;

 private:
  std::unique_ptr<CompoundFile> file_;
};

// Opens the stored options: the stored bytes when they are a compound file,
// otherwise (absent, or anything else) a new, empty one, which replaces them
// when it is saved.
HResult OpenExportSettingsStorage(std::unique_ptr<ExportSettingsStorage>& storage);

// Stores the storage's byte image in the setting. kFail for a null storage
// or one that cannot be written; the stored value is then left as it was.
HResult SaveExportSettingsStorage(const ExportSettingsStorage* storage);

// The Formats command: lets `exporter` edit its options, owned by `owner`,
// and stores them only when it answers success. Nothing without an
// exporter, or when the options cannot be opened.
void EditExportFormats(ImageExporter* exporter, void* owner);

}  // namespace captrix
