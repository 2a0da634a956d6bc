#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/settings_store.h"

namespace captrix {

class QtSettingsStore;
class TVersionInfo;

// Where the settings live: "Software\<RegistryName>\<InternalName>\Settings"
// under the current user. On Linux the two names become the QSettings
// organisation and application, so the values live in
// $XDG_CONFIG_HOME/<RegistryName>/<InternalName>.conf, below "Settings".
struct SettingsKey {
  std::string registry_name;
  std::string internal_name;

  // The key path in the program's own notation.
  std::string Path() const;
};

// The settings key named by the version block; none without a version
// block or when either name is missing or empty.
std::optional<SettingsKey> SettingsKeyPath(const TVersionInfo* version);

// Where the values written go.
enum class SettingsWrites {
  kStored,  // into the settings file
  // Into the process only, read back from there: a batch run reads the
  // person's settings and leaves them as they were.
  kKeptInProcess,
};

// The root of the settings: opened on first use and kept open for the run.
// Without a key it cannot open: selecting a section then fails with
// hr::kPointer, reads give nothing and writes store nothing.
// User-interface thread only.
class SettingsRoot final : public SettingsStore {
 public:
  explicit SettingsRoot(std::optional<SettingsKey> key,
                        SettingsWrites writes = SettingsWrites::kStored);
  ~SettingsRoot() override;
  SettingsRoot(const SettingsRoot&) = delete;
  SettingsRoot& operator=(const SettingsRoot&) = delete;

  // 0 once the root is open; hr::kPointer without a key.
  HResult Open();
  // Writes pending changes to the settings file.
  void Sync();

  HResult OpenSection(std::string_view section) override;
  std::optional<std::uint32_t> ReadDword(std::string_view section,
                                         std::string_view name) const override;
  std::optional<std::string> ReadString(std::string_view section,
                                        std::string_view name) const override;
  std::optional<std::vector<std::uint8_t>> ReadBinary(std::string_view section,
                                                      std::string_view name) const override;
  void WriteDword(std::string_view section, std::string_view name, std::uint32_t value) override;
  void WriteString(std::string_view section, std::string_view name,
                   std::string_view value) override;
  void WriteBinary(std::string_view section, std::string_view name,
                   const std::vector<std::uint8_t>& value) override;

 private:
  // The open store, opening it when needed; null when it cannot open.
  QtSettingsStore* Store() const;

  using Value = std::variant<std::uint32_t, std::string, std::vector<std::uint8_t>>;
  // The value kept in the process for `name` of `section`, when it is of
  // type T; absent when none was kept. Holding a value of another type, the
  // optional holds nothing: the store's value is hidden as a write hides it.
  template <typename T>
  std::optional<std::optional<T>> Kept(std::string_view section, std::string_view name) const;
  // Keeps `value` in the process; false when writes go to the file.
  bool Keep(std::string_view section, std::string_view name, Value value);

  std::optional<SettingsKey> key_;
  SettingsWrites writes_;
  mutable std::unique_ptr<QtSettingsStore> store_;
  std::map<std::pair<std::string, std::string>, Value, std::less<>> kept_;
};

}  // namespace captrix
