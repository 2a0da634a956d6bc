#pragma once

#include <QSettings>
#include <QString>
#include <memory>

#include "platform/services/settings_store.h"

namespace captrix {

// Settings kept through QSettings: the registry on Windows, an INI file under
// the XDG config folder elsewhere. Sections are groups below "Settings".
// DWORD and string values carry a type tag so that a typed read of a value
// stored with another type finds nothing, as a registry read would.
class QtSettingsStore final : public SettingsStore {
 public:
  // The per-user store of the given company and product.
  QtSettingsStore(const QString& company, const QString& product);
  // A store in an INI file of its own (tests, portable installs).
  explicit QtSettingsStore(const QString& ini_file_path);
  // Writes what changed, unless the process is ending (see WriteUnderWay).
  ~QtSettingsStore() override;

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

  // Writes pending changes to permanent storage, unless the process is
  // ending.
  void Sync();

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace captrix
