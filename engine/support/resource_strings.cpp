/*
 * Holds one installed look-up in an atomic so that any thread reads either none or the installed
 * one; a look-up that returns nothing gives an empty text.
 */
#include "engine/support/resource_strings.h"

#include <atomic>

namespace captrix {
namespace {
std::atomic<StringTableLookup> g_lookup{nullptr};
}  // namespace

void InstallStringTable(StringTableLookup lookup) {
  g_lookup.store(lookup);
}

std::string LoadResString(int id) {
  const StringTableLookup lookup = g_lookup.load();
  if (lookup == nullptr) {
    return std::string(kStringsNotLoadedText);
  }
  const std::optional<std::string_view> text = lookup(id);
  return text ? std::string(*text) : std::string();
}

}  // namespace captrix
