#include "shell/settings/settings_root.h"

#include "platform/qt/qt_settings_store.h"
#include "shell/settings/version_info.h"

namespace captrix {

std::string SettingsKey::Path() const {
  return "Software\\" + registry_name + "\\" + internal_name + "\\Settings";
}

std::optional<SettingsKey> SettingsKeyPath(const TVersionInfo* version) {
  if (version == nullptr) {
    return std::nullopt;
  }
  const auto registry_name = version->Query("RegistryName");
  const auto internal_name = version->Query("InternalName");
  if (!registry_name || !internal_name || registry_name->empty() || internal_name->empty()) {
    return std::nullopt;
  }
  return SettingsKey{std::string(*registry_name), std::string(*internal_name)};
}

SettingsRoot::SettingsRoot(std::optional<SettingsKey> key) : key_(std::move(key)) {}

SettingsRoot::~SettingsRoot() = default;

HResult SettingsRoot::Open() {
  return Store() != nullptr ? hr::kOk : hr::kPointer;
}

void SettingsRoot::Sync() {
  if (store_) {
    store_->Sync();
  }
}

QtSettingsStore* SettingsRoot::Store() const {
  if (!store_ && key_) {
    store_ = std::make_unique<QtSettingsStore>(QString::fromStdString(key_->registry_name),
                                               QString::fromStdString(key_->internal_name));
  }
  return store_.get();
}

HResult SettingsRoot::OpenSection(std::string_view) {
  // Sections are created as their first value is written.
  return Open();
}

std::optional<std::uint32_t> SettingsRoot::ReadDword(std::string_view section,
                                                     std::string_view name) const {
  const QtSettingsStore* store = Store();
  return store != nullptr ? store->ReadDword(section, name) : std::nullopt;
}

std::optional<std::string> SettingsRoot::ReadString(std::string_view section,
                                                    std::string_view name) const {
  const QtSettingsStore* store = Store();
  return store != nullptr ? store->ReadString(section, name) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> SettingsRoot::ReadBinary(std::string_view section,
                                                                  std::string_view name) const {
  const QtSettingsStore* store = Store();
  return store != nullptr ? store->ReadBinary(section, name) : std::nullopt;
}

void SettingsRoot::WriteDword(std::string_view section, std::string_view name,
                              std::uint32_t value) {
  if (QtSettingsStore* store = Store()) {
    store->WriteDword(section, name, value);
  }
}

void SettingsRoot::WriteString(std::string_view section, std::string_view name,
                               std::string_view value) {
  if (QtSettingsStore* store = Store()) {
    store->WriteString(section, name, value);
  }
}

void SettingsRoot::WriteBinary(std::string_view section, std::string_view name,
                               const std::vector<std::uint8_t>& value) {
  if (QtSettingsStore* store = Store()) {
    store->WriteBinary(section, name, value);
  }
}

}  // namespace captrix
