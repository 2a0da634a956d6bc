/*
 * Opens a QtSettingsStore for the key named by the version block on first use, and passes reads
 * and writes to it. With SettingsWrites::kKeptInProcess every write goes instead into a map keyed
 * by section and name. Reads look there first, so later reads see the write while the store is
 * left as it was. Without a key no store is ever made, reads give nothing and writes are dropped.
 */
#include "shell/settings/settings_root.h"

#include "platform/qt/qt_settings_store.h"
#include "shell/settings/version_info.h"

namespace captrix {

std::string SettingsKey::Path() const {
  // Registry name A and internal name B give Software\A\B\Settings.
  return "Software\\" + registry_name + "\\" + internal_name + "\\Settings";
}

std::optional<SettingsKey> SettingsKeyPath(const TVersionInfo* version) {
  if (version == nullptr) {
    return std::nullopt;
  }
  const auto registry_name = version->Query("RegistryName");
  const auto internal_name = version->Query("InternalName");
  // A missing or empty name leaves no key, so the root cannot open.
  if (!registry_name || !internal_name || registry_name->empty() || internal_name->empty()) {
    return std::nullopt;
  }
  return SettingsKey{std::string(*registry_name), std::string(*internal_name)};
}

SettingsRoot::SettingsRoot(std::optional<SettingsKey> key, SettingsWrites writes)
    : key_(std::move(key)), writes_(writes) {}

SettingsRoot::~SettingsRoot() = default;

HResult SettingsRoot::Open() {
  return Store() != nullptr ? hr::kOk : hr::kPointer;
}

void SettingsRoot::Sync() {
  // Only a store already opened in kStored mode is synced; kept values never reach it.
  if (store_ && writes_ == SettingsWrites::kStored) {
    store_->Sync();
  }
}

QtSettingsStore* SettingsRoot::Store() const {
  // Made once on first need, through the mutable store_, so const reads can open it; without a key
  // every call stays null.
  if (!store_ && key_) {
    store_ = std::make_unique<QtSettingsStore>(QString::fromStdString(key_->registry_name),
                                               QString::fromStdString(key_->internal_name));
  }
  return store_.get();
}

// The section name is not used; opening a section only opens the root.
HResult SettingsRoot::OpenSection(std::string_view) {
  // Sections are created as their first value is written.
  return Open();
}

template <typename T>
std::optional<std::optional<T>> SettingsRoot::Kept(std::string_view section,
                                                   std::string_view name) const {
  const auto found = kept_.find(std::pair(std::string(section), std::string(name)));
  if (found == kept_.end()) {
    return std::nullopt;
  }
  const T* value = std::get_if<T>(&found->second);
  // A value kept under another type gives an empty inner optional, which the reader returns as
  // nothing instead of falling back to the store.
  return value != nullptr ? std::optional<T>(*value) : std::optional<T>();
}

bool SettingsRoot::Keep(std::string_view section, std::string_view name, Value value) {
  if (writes_ == SettingsWrites::kStored) {
    return false;
  }
  // A later write of any type replaces the kept value.
  kept_[std::pair(std::string(section), std::string(name))] = std::move(value);
  return true;
}

std::optional<std::uint32_t> SettingsRoot::ReadDword(std::string_view section,
                                                     std::string_view name) const {
  if (auto kept = Kept<std::uint32_t>(section, name)) {
    return *kept;
  }
  const QtSettingsStore* store = Store();
  return store != nullptr ? store->ReadDword(section, name) : std::nullopt;
}

std::optional<std::string> SettingsRoot::ReadString(std::string_view section,
                                                    std::string_view name) const {
  if (auto kept = Kept<std::string>(section, name)) {
    return *kept;
  }
  const QtSettingsStore* store = Store();
  return store != nullptr ? store->ReadString(section, name) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> SettingsRoot::ReadBinary(std::string_view section,
                                                                  std::string_view name) const {
  if (auto kept = Kept<std::vector<std::uint8_t>>(section, name)) {
    return *kept;
  }
  const QtSettingsStore* store = Store();
  return store != nullptr ? store->ReadBinary(section, name) : std::nullopt;
}

void SettingsRoot::WriteDword(std::string_view section, std::string_view name,
                              std::uint32_t value) {
  if (Keep(section, name, value)) {
    return;
  }
  if (QtSettingsStore* store = Store()) {
    store->WriteDword(section, name, value);
  }
}

void SettingsRoot::WriteString(std::string_view section, std::string_view name,
                               std::string_view value) {
  // The view is copied into a string because the kept value outlives it.
  if (Keep(section, name, std::string(value))) {
    return;
  }
  if (QtSettingsStore* store = Store()) {
    store->WriteString(section, name, value);
  }
}

void SettingsRoot::WriteBinary(std::string_view section, std::string_view name,
                               const std::vector<std::uint8_t>& value) {
  if (Keep(section, name, value)) {
    return;
  }
  if (QtSettingsStore* store = Store()) {
    store->WriteBinary(section, name, value);
  }
}

}  // namespace captrix
