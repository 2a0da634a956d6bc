/*
 * Holds a compiled-in table of version-block query paths and their values. TVersionInfo answers a
 * name by scanning for the entry whose key equals its prefix plus that name.
 */
#include "shell/settings/version_info.h"

#include <algorithm>

namespace captrix {
namespace {

constexpr VersionEntry kBuiltIn[] = {
    {"\\StringFileInfo\\000004b0\\CompanyName", "Marvont-Zub"},
    {"\\StringFileInfo\\000004b0\\ProductName", "Captrix"},
    {"\\StringFileInfo\\000004b0\\ProductVersion", "0.1"},
    {"\\StringFileInfo\\000004b0\\InternalName", "Captrix"},
    {"\\StringFileInfo\\000004b0\\RegistryName", "Marvont-Zub"},
    {"\\StringFileInfo\\000004b0\\HelpName", "Captrix.qhc"},
};

}  // namespace

VersionTable BuiltInVersionTable() {
  return kBuiltIn;
}

// A longer prefix is cut to its first 255 characters.
TVersionInfo::TVersionInfo(VersionTable table, std::string_view prefix)
    : table_(table), prefix_(prefix.substr(0, 255)) {}

std::optional<std::string_view> TVersionInfo::Query(std::string_view name) const {
  const std::string key = prefix_ + std::string(name);
  const auto it = std::find_if(table_.begin(), table_.end(),
                               [&key](const VersionEntry& entry) { return entry.key == key; });
  // Keys compare exactly, so case and separators must match; the first match wins.
  if (it == table_.end()) {
    return std::nullopt;
  }
  return it->value;
}

}  // namespace captrix
